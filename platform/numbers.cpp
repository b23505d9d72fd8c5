#include "platform/numbers.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace cogo::platform {
namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view skip_blanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    return text.substr(i);
}

}  // namespace

double leading_double(std::string_view text) {
    text = skip_blanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // Only decimal text: a digit, or a point followed by a digit.
    bool starts_number =
        !text.empty() &&
        (is_digit(text[0]) || (text[0] == '.' && text.size() > 1 && is_digit(text[1])));
    if (!starts_number) return 0.0;
    double value = 0.0;
    auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    (void)end;
    if (error != std::errc() || !std::isfinite(value)) return 0.0;
    return negative ? -value : value;
}

bool is_decimal_number(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t whole = 0;
    while (i < text.size() && is_digit(text[i])) ++i, ++whole;
    std::size_t fraction = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i])) ++i, ++fraction;
    }
    if (whole == 0 && fraction == 0) return false;
    if (i == text.size()) {
        // Without an exponent, 300 digits or fewer are always within range: only longer
        // texts need the conversion to tell.
        if (whole + fraction <= 300) return true;
    } else {
        if (text[i] != 'e' && text[i] != 'E') return false;
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponent = 0;
        while (i < text.size() && is_digit(text[i])) ++i, ++exponent;
        if (exponent == 0 || i != text.size()) return false;
    }
    std::string_view number = text;
    if (number[0] == '+' || number[0] == '-') number.remove_prefix(1);
    double value = 0.0;
    const char* last = number.data() + number.size();
    auto [end, error] = std::from_chars(number.data(), last, value, std::chars_format::general);
    return error == std::errc() && end == last && std::isfinite(value);
}

long long leading_integer(std::string_view text) {
    text = skip_blanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    long long value = 0;
    for (char c : text) {
        if (!is_digit(c)) break;
        int digit = c - '0';
        if (value > (LLONG_MAX - digit) / 10) return negative ? LLONG_MIN : LLONG_MAX;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

std::int16_t saturate_int16(long long value) {
    if (value > INT16_MAX) return INT16_MAX;
    if (value < INT16_MIN) return INT16_MIN;
    return static_cast<std::int16_t>(value);
}

int saturate_int(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int leading_int(std::string_view text) { return saturate_int(leading_integer(text)); }

std::int16_t leading_int16(std::string_view text) { return saturate_int16(leading_integer(text)); }

}  // namespace cogo::platform
