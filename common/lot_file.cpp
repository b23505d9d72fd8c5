#include "common/lot_file.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "common/frame.h"
#include "common/number_text.h"
#include "platform/break_signal.h"
#include "platform/numbers.h"

namespace cogo {

std::string lot_file_name(std::string_view dwgname) {
    return build_name(kPointsDirectory, dwgname, ".lts");
}

bool lot_file::next_line(std::string& line) {
    platform::poll_break();
    return reader_.next_line(line);
}

double second_word_number(std::string_view line) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t i = 0;
    for (int word = 0; word < 2; ++word) {
        while (i < line.size() && blank(line[i])) ++i;
        if (i == line.size()) return 0.0;
        if (word == 1) break;
        while (i < line.size() && !blank(line[i])) ++i;
    }
    std::size_t end = i;
    while (end < line.size() && !blank(line[end])) ++end;
    return platform::leading_double(line.substr(i, end - i));
}

namespace {

bool is_white(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// One decimal number at `pos` after white space (sign, digits, fraction, exponent), as a
// "%lf" conversion takes it, but decimal only: no inf, nan or hexadecimal. A number too
// large for a double reads as 0. False, with `pos` unchanged, when no number starts there.
bool scan_number(std::string_view line, std::size_t& pos, double& value) {
    std::size_t i = pos;
    while (i < line.size() && is_white(line[i])) ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }
    bool digit_first = i < line.size() && is_digit(line[i]);
    bool point_first = i + 1 < line.size() && line[i] == '.' && is_digit(line[i + 1]);
    if (!digit_first && !point_first) return false;
    // Digits and a point, read in one pass. Up to 15 digits in all, the digits are an
    // integer that a double holds exactly, like the power of ten, and one division rounds
    // as the full conversion would. An exponent or more digits take the full conversion.
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t j = i;
    bool point_seen = false;
    std::uint64_t digits = 0;
    int significant = 0;
    int decimals = 0;
    for (; j < line.size(); ++j) {
        char c = line[j];
        if (is_digit(c)) {
            if (digits != 0 || c != '0') ++significant;
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            if (point_seen) ++decimals;
        } else if (c == '.' && !point_seen) {
            point_seen = true;
        } else {
            break;
        }
    }
    double parsed = 0.0;
    const char* end = line.data() + j;
    if (j < line.size() && (line[j] == 'e' || line[j] == 'E')) {
        auto result = std::from_chars(line.data() + i, line.data() + line.size(), parsed,
                                      std::chars_format::general);
        end = result.ptr;
        if (result.ec != std::errc() || !std::isfinite(parsed)) parsed = 0.0;
    } else if (significant <= 15 && decimals <= 15) {
        parsed = static_cast<double>(digits) / kPowers[decimals];
    } else {
        parsed = decimal_value(line.substr(i, j - i));
        if (!std::isfinite(parsed)) parsed = 0.0;
    }
    value = negative ? -parsed : parsed;
    pos = static_cast<std::size_t>(end - line.data());
    return true;
}

}  // namespace

int read_vertex(std::string_view line, vertex& v) {
    double numbers[3] = {0.0, 0.0, 0.0};
    std::size_t pos = 0;
    int count = 0;
    while (count < 3 && scan_number(line, pos, numbers[count])) ++count;
    v.at.x = numbers[0];
    v.at.y = numbers[1];
    v.bulge = numbers[2];
    if (v.bulge > -kTinyBulge && v.bulge < kTinyBulge) v.bulge = 0.0;
    return count;
}

bool read_lot_head(lot_file& file, lot_head& head) {
    std::string line;
    file.next_line(line);  // line 1 is not used
    head.name.clear();
    if (file.next_line(line)) head.name = line;
    head.area = file.next_line(line) ? second_word_number(line) : 0.0;
    head.perimeter = file.next_line(line) ? second_word_number(line) : 0.0;
    if (file.at_end() || !file.next_line(line)) return false;
    read_vertex(line, head.first);
    return true;
}

bool read_next_corner(lot_file& file, std::string& line, vertex& corner) {
    if (!file.next_line(line) || begins_with_end(line)) return false;
    read_vertex(line, corner);
    return true;
}

curve_data compute_curve_data(const coord& start, const coord& end, double bulge) {
    curve_data c;
    c.start = start;
    c.end = end;
    c.chord = inverse_distance(start, end);
    c.delta = bulge == 1.0 ? kPi : 4.0 * std::atan(std::fabs(bulge));
    c.radius = c.chord / (2.0 * std::sin(c.delta / 2.0));
    c.arc = c.radius * c.delta;
    c.tangent = std::tan(c.delta / 2.0) * c.radius;
    // Distance from the centre to the middle of the chord; negative beyond a half circle,
    // which puts the centre on the other side of the chord.
    double middle_offset = c.radius - (1.0 - std::cos(c.delta / 2.0)) * c.radius;
    double a = inverse_azimuth(start, end);
    coord middle;
    polar_point(middle, start, a, c.chord / 2.0);
    double towards_centre = bulge > 0 ? a + 1.5707963267948966 : a + 4.71238898038469;
    polar_point(c.centre, middle, towards_centre, middle_offset);
    return c;
}

}  // namespace cogo
