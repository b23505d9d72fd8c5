#include "common/c_format.h"

#include <cstdio>

namespace cogo {

std::string c_vformat(const char* format, std::va_list args) {
    char small[256];
    std::va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (needed < 0) return std::string();
    if (static_cast<std::size_t>(needed) < sizeof small) return std::string(small, needed);
    std::string out(static_cast<std::size_t>(needed) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<std::size_t>(needed));
    return out;
}

std::string c_format(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string out = c_vformat(format, args);
    va_end(args);
    return out;
}

}  // namespace cogo
