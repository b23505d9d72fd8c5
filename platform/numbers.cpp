#include "platform/numbers.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/blanks.h"
#include "platform/byte_blocks.h"

namespace cogo::platform {
namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view skip_blanks(std::string_view text) {
    text = without_leading_blanks(text);  // a field's padding, a word at a time
    std::size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    return text.substr(i);
}

// The decimal text that fills the files, digits with at most one point and no exponent,
// read without the general parser: up to 2^53 as a whole number of units and at most 22
// decimals, both the units and the power of ten are exact doubles, and one division gives
// the correctly rounded value, the same one from_chars gives. False for any other text;
// `length` is the number of characters taken.
bool read_plain_decimal(std::string_view text, double& value, std::size_t& length) {
    constexpr std::uint64_t kExactUnits = std::uint64_t{1} << 53;
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // A long text that neither starts nor ends with a zero (a coordinate in a DXF file's 15
    // or 16 decimals) has more significant digits than this road takes: not looked at twice.
    if (text.size() > 18 && text.front() != '0' && text.front() != '.' && text.back() != '0')
        return false;
    const char* p = text.data();
    const char* end = p + text.size();
    const char* whole = p;
    while (p < end && is_digit(*p)) ++p;
    const char* whole_end = p;
    const char* fraction = p;
    if (p < end && *p == '.') {
        fraction = ++p;
        while (p < end && is_digit(*p)) ++p;
    }
    const char* fraction_end = p;
    if (p < end && (*p == 'e' || *p == 'E')) return false;
    // Zeros that end the fraction change nothing ("0.180000000000000" is 18 hundredths).
    while (fraction_end > fraction && fraction_end[-1] == '0') --fraction_end;
    const std::ptrdiff_t decimals = fraction_end - fraction;
    if (decimals > 22) return false;
    // More than 16 significant digits are left to the general parser, before they are added.
    while (whole < whole_end && *whole == '0') ++whole;
    const char* first_fraction_digit = fraction;
    if (whole == whole_end)
        while (first_fraction_digit < fraction_end && *first_fraction_digit == '0')
            ++first_fraction_digit;
    if ((whole_end - whole) + (fraction_end - first_fraction_digit) > 16) return false;
    std::uint64_t units = 0;
    for (const char* d = whole; d < whole_end; ++d)
        units = units * 10 + static_cast<std::uint64_t>(*d - '0');
    for (const char* d = first_fraction_digit; d < fraction_end; ++d)
        units = units * 10 + static_cast<std::uint64_t>(*d - '0');
    if (units > kExactUnits) return false;
    value = static_cast<double>(units) / kPowersOfTen[decimals];
    length = static_cast<std::size_t>(p - text.data());
    return true;
}

}  // namespace

decimal_scan scan_decimal(std::string_view text) {
    decimal_scan scan;
    std::size_t start = text.size() - skip_blanks(text).size();
    text.remove_prefix(start);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
        ++start;
    }
    // Only decimal text: a digit, or a point followed by a digit.
    bool starts_number =
        !text.empty() &&
        (is_digit(text[0]) || (text[0] == '.' && text.size() > 1 && is_digit(text[1])));
    if (!starts_number) return scan;
    double magnitude = 0.0;
    std::size_t length = 0;
    if (!read_plain_decimal(text, magnitude, length)) {
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude,
                                            std::chars_format::general);
        length = static_cast<std::size_t>(end - text.data());
        if (error != std::errc() || !std::isfinite(magnitude)) {
            magnitude = 0.0;
            scan.in_range = false;
        }
    }
    scan.value = negative ? -magnitude : magnitude;
    scan.length = start + length;
    return scan;
}

double leading_double(std::string_view text) {
    decimal_scan scan = scan_decimal(text);
    return scan.in_range ? scan.value : 0.0;
}

namespace {

// The usual text, a sign, digits and at most one point, which is a number in range up to 300
// digits, whatever they are. The usual coordinate, up to sixteen bytes, is looked at in one
// block: its digits and points counted, which the zeros after it are not.
bool is_plain_decimal(std::string_view text) {
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    std::size_t digits = 0;
    std::size_t points = 0;
    if (text.size() <= 16) {
        char bytes[16] = {};
        if (!text.empty()) std::memcpy(bytes, text.data(), text.size());
        byte_block b = block_at(bytes);
        digits = lanes_set((as_signed(b) >= '0') & (as_signed(b) <= '9'));
        points = lanes_set(b == '.');
        if (digits + points != text.size()) return false;
    } else {
        for (char c : text) {
            if (is_digit(c))
                ++digits;
            else if (c == '.')
                ++points;
            else
                return false;
        }
    }
    return digits > 0 && digits <= 300 && points <= 1;
}

}  // namespace

bool is_decimal_number(std::string_view text) {
    if (is_plain_decimal(text)) return true;  // others need the reader to tell
    if (text.empty() || skip_blanks(text).size() != text.size()) return false;
    decimal_scan scan = scan_decimal(text);
    return scan.in_range && scan.length == text.size();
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
