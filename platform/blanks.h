// The blank padding of fixed-column fields (points files, curve tables): a field is mostly
// blanks at one end, so they are passed over eight bytes at a time.
#pragma once

#include <string_view>

namespace cogo::platform {

std::string_view without_trailing_blanks(std::string_view text);
std::string_view without_leading_blanks(std::string_view text);
// Both ends.
inline std::string_view without_blanks_around(std::string_view text) {
    return without_leading_blanks(without_trailing_blanks(text));
}

}  // namespace cogo::platform
