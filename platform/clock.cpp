#include "platform/clock.h"

#include <cstdlib>

#include "platform/numbers.h"

namespace cogo::platform {

std::tm local_now() {
    std::time_t now = std::time(nullptr);
    if (const char* fixed = std::getenv("COGO_NOW"); fixed && *fixed) {
        now = static_cast<std::time_t>(leading_integer(fixed));
    }
    std::tm out{};
    localtime_r(&now, &out);
    return out;
}

}  // namespace cogo::platform
