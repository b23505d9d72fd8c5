#include "platform/clock.h"

#include <cstdlib>
#include <string_view>

#include "platform/host.h"

namespace cogo::platform {
namespace {

// 9999-12-31 23:59:59 UTC: the last second whose date has a four-digit year.
constexpr long long kLastSecond = 253402300799LL;

// COGO_NOW as a whole number of seconds from 1970 to the end of 9999; false for anything
// else (a sign, a fraction, letters, a time out of that range), which leaves the real clock.
bool fixed_time(std::time_t& out) {
    const char* text = std::getenv("COGO_NOW");
    if (!text || !*text) return false;
    std::string_view digits(text);
    if (digits.size() > 12) return false;
    long long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value > kLastSecond) return false;
    out = static_cast<std::time_t>(value);
    return true;
}

}  // namespace

std::tm local_now() {
    std::tm out{};
    std::time_t fixed = 0;
    // The fixed time counts only where its local date lies in those years too.
    if (fixed_time(fixed) && local_time_of(fixed, out) && out.tm_year + 1900 >= 1970 &&
        out.tm_year + 1900 <= 9999)
        return out;
    std::time_t now = std::time(nullptr);
    if (!local_time_of(now, out)) out = std::tm{};
    return out;
}

}  // namespace cogo::platform
