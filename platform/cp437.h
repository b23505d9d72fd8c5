// Code page 437, the character set of the old text-mode display, as Unicode.
#pragma once

#include <cstdint>
#include <string_view>

namespace cogo::platform {

// The UTF-8 text of one code page 437 character as the display showed it: the box
// drawing and block characters, the accented letters, and the symbols the display
// showed for the control codes. Code 00h shows as a blank, as it did on the screen.
std::string_view cp437_utf8(std::uint8_t code);

}  // namespace cogo::platform
