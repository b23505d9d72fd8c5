// printf-style formatting into a std::string. The system's report lines and file
// formats are printf formats, often built in two stages ("%%16.%dlf" formatted with a
// precision gives the format of the value), so they are kept as printf formats.
#pragma once

#include <cstdarg>
#include <string>

namespace cogo {

std::string c_format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string c_vformat(const char* format, std::va_list args);

// A format built at run time, for the second stage of a two-stage format.
template <class... Args>
std::string c_format_dynamic(const std::string& format, Args... args) {
    return c_format(format.c_str(), args...);
}

}  // namespace cogo
