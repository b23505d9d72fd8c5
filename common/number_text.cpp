#include "common/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "common/fixed_decimal.h"
#include "platform/numbers.h"

namespace cogo {

void append_fixed(std::string& out, double x, int width, int decimals) {
    append_fixed_decimal(out, x, decimals, width);
}

double printed_value(double x, int decimals) {
    // The printed text read back: both steps are exact, so this is x rounded as printed.
    char text[kFixedDecimalMax];
    char* end = write_fixed_decimal(text, x, decimals);
    return decimal_value(std::string_view(text, static_cast<std::size_t>(end - text)));
}

double decimal_value(std::string_view text) {
    // Up to 15 digits in all, the digits form an integer that a double holds exactly, and
    // so does the power of ten: one division rounds the quotient exactly as the decimal
    // conversion rounds the text. Anything else goes through the full conversion.
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint64_t digits = 0;
    int count = 0;
    int decimals = -1;
    bool any = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            any = true;
            if (digits != 0 || c != '0') ++count;
            if (count > 15) return platform::leading_double(text);
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            if (decimals >= 0 && ++decimals > 15) return platform::leading_double(text);
        } else if (c == '.' && decimals < 0) {
            decimals = 0;
        } else {
            return platform::leading_double(text);
        }
    }
    if (!any) return platform::leading_double(text);
    double value = static_cast<double>(digits) / kPowers[decimals < 0 ? 0 : decimals];
    return negative ? -value : value;
}

void append_right(std::string& out, std::string_view text, int width) {
    text = text.substr(0, text.find('\0'));
    if (text.size() < static_cast<std::size_t>(width)) out.append(width - text.size(), ' ');
    out += text;
}

int clamp_decimals(long long decimals) {
    return static_cast<int>(std::clamp<long long>(decimals, 0, kMaxDecimals));
}

namespace {

std::int16_t saturated(double whole) {
    if (!(whole == whole)) return 0;  // NaN
    if (whole >= 32767.0) return 32767;
    if (whole <= -32768.0) return -32768;
    return static_cast<std::int16_t>(whole);
}

}  // namespace

std::int16_t floor_int(double x) { return saturated(std::floor(x)); }

// "%.0lf" rounds halves to even, like the platform's printf.
std::int16_t nearest_int(double x) { return saturated(std::nearbyint(x)); }

std::string fixed_text(double x, int decimals) {
    std::string out;
    append_fixed(out, x, 0, clamp_decimals(decimals));
    return out;
}

void append_two_digit(std::string& out, int n) {
    if (n >= 0 && n < 100) {
        out += static_cast<char>('0' + n / 10);
        out += static_cast<char>('0' + n % 10);
        return;
    }
    if (n < 10) out += '0';  // "below 10" holds for a negative number too
    out += std::to_string(n);
}

std::string two_digit(int n) {
    std::string out;
    append_two_digit(out, n);
    return out;
}

std::string center_text(std::string_view text, int width) {
    if (width < 0) width = 0;
    std::size_t limit = static_cast<std::size_t>(width);
    std::size_t n = text.size();
    std::size_t trailing = 0;
    while (trailing < n && text[n - 1 - trailing] == ' ') ++trailing;
    if (trailing < 3) return std::string(text.substr(0, std::min(limit, n)));
    // The old work field held 80 characters; the text sits in it after k blanks.
    std::string field(80, ' ');
    std::size_t k = (trailing - 1) / 2;
    std::string_view body = text.substr(0, n - trailing);
    for (std::size_t i = 0; i < body.size() && k + i < field.size(); ++i) field[k + i] = body[i];
    return field.substr(0, std::min(limit, field.size()));
}

std::string center_text_uncut(std::string_view text, int width) {
    int own = static_cast<int>(std::min<std::size_t>(text.size(), 80));
    return center_text(text, std::max(width, own));
}

std::string blank_fill(int size) { return std::string(size > 1 ? size - 1 : 0, ' '); }

}  // namespace cogo
