// A points-file line put together column by column, for the tests' drawings: code,
// description, number and elevation padded on the right to 8, 20, 10 and 12 characters, x
// and y on the left to 24 each.
#pragma once

#include <cstddef>
#include <string>

namespace cogo::test {

inline std::string points_line(const std::string& code, const std::string& description,
                               const std::string& number, const std::string& elevation,
                               const std::string& x, const std::string& y) {
    auto left = [](const std::string& s, std::size_t w) {
        return s + std::string(w - s.size(), ' ');
    };
    auto right = [](const std::string& s, std::size_t w) {
        return std::string(w - s.size(), ' ') + s;
    };
    return left(code, 8) + left(description, 20) + left(number, 10) + left(elevation, 12) +
           right(x, 24) + right(y, 24) + "\n";
}

}  // namespace cogo::test
