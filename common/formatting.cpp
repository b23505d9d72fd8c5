/*
 * Turns numbers, angles and directions between two points into text. bearing_text and azimuth_text
 * take the direction from inverse_azimuth, subtract the rotation, fold the result into one turn
 * and convert it to their own measure in degrees. angle_text then splits that with floor_int and
 * nearest_int and joins the pieces with marks chosen by report_angles, which is read at each call
 * and so must be set before the first text.
 */
#include "common/formatting.h"

#include <algorithm>
#include <cmath>

#include "common/c_format.h"
#include "common/fixed_number.h"
#include "platform/numbers.h"

namespace cogo {

int report_angles = 0;

int clamp_decimals(long long decimals) {
    return static_cast<int>(std::clamp<long long>(decimals, 0, kMaxDecimals));
}

int clamp_angle_type(long long type) { return static_cast<int>(std::clamp<long long>(type, 0, 5)); }

namespace {

// The limits are tested before the cast, because converting a double outside the 16-bit range is
// undefined; 40000.0 gives 32767.
std::int16_t saturated(double whole) {
    if (!(whole == whole)) return 0;  // NaN
    if (whole >= 32767.0) return 32767;
    if (whole <= -32768.0) return -32768;
    return static_cast<std::int16_t>(whole);
}

// The degree mark before minutes or at the end, and the end marks of each form.
const char* degree_mark_inner() { return report_angles ? "-" : "%%d"; }
const char* degree_mark_end() { return report_angles ? "" : "%%d"; }
const char* minute_mark_inner() { return report_angles ? "-" : "'"; }
const char* minute_mark_end() { return report_angles ? "" : "'"; }
const char* second_mark_end() { return report_angles ? "" : "\""; }

}  // namespace

std::int16_t floor_int(double x) { return saturated(std::floor(x)); }

std::int16_t nearest_int(double x) {
    // "%.0lf" rounds halves to even, like the platform's printf.
    return saturated(std::nearbyint(x));
}

std::string fixed_text(double x, int decimals) {
    // What "%.<decimals>lf" prints, without building and parsing a format each time.
    std::string out;
    append_fixed(out, x, 0, clamp_decimals(decimals));
    return out;
}

// "0%d" below 10, else "%d"; built without a printf call, as reports format an angle per line.
std::string two_digit(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

// Type 0 rounds to degrees, 1 and 2 to minutes, 3 and 4 to seconds, 5 to tenths of a second. Only
// the last unit is rounded, the ones above it are floored, and a last unit that rounds up to 60
// carries: 29.995 at type 1 has about 59.7 minutes, so the report form is 30-00.
std::string angle_text(double x, int type) {
    type = clamp_angle_type(type);
    int d = floor_int(x);
    if (type == 0) {
        d = nearest_int(x);
        return two_digit(d) + degree_mark_end();
    }
    double m = (x - d) * 60.0;
    if (type <= 2) {
        int mm = nearest_int(m);
        if (mm == 60) {
            ++d;
            mm = 0;
        }
        return two_digit(d) + degree_mark_inner() + two_digit(mm) + minute_mark_end();
    }
    int mm = floor_int(m);
    if (mm == 60) {
        ++d;
        mm = 0;
    }
    double s = (m - mm) * 60.0;
    if (type <= 4) {
        int ss = nearest_int(s);
        if (ss == 60) {
            ++mm;
            ss = 0;
            if (mm == 60) {
                ++d;
                mm = 0;
            }
        }
        return two_digit(d) + degree_mark_inner() + two_digit(mm) + minute_mark_inner() +
               two_digit(ss) + second_mark_end();
    }
    int ss = floor_int(s);
    // Taken before carry_seconds can reset ss, so t stays the fraction of a second. For s = 59.97,
    // tt rounds to 10, ss becomes 60 and the second carry moves it into the minutes.
    double t = (s - ss) * 10.0;
    int tt = nearest_int(t);
    auto carry_seconds = [&] {
        if (ss == 60) {
            ss = 0;
            ++mm;
            if (mm == 60) {
                mm = 0;
                ++d;
            }
        }
    };
    carry_seconds();
    if (tt == 10) {
        tt = 0;
        ++ss;
        carry_seconds();
    }
    return two_digit(d) + degree_mark_inner() + two_digit(mm) + minute_mark_inner() +
           two_digit(ss) + "." + std::to_string(tt) + second_mark_end();
}

double corrected_direction_degrees(const coord& from, const coord& to, double rotation) {
    double a = inverse_azimuth(from, to) - rotation;
    // The order matters: 0 is raised to a full turn here and brought back to 0 by the next test.
    // Only one turn is added or taken off.
    if (a <= 0) a += kTwoPi;
    if (a >= kTwoPi) a -= kTwoPi;
    return a * 57.29577951308232;
}

bearing_parts bearing_of_direction(double direction, double rotation) {
    double a = direction - rotation;
    if (a <= 0) a += kTwoPi;
    if (a >= kTwoPi) a -= kTwoPi;
    bearing_parts parts{};
    parts.north_south = (a < 0 || a > kPi) ? 'S' : 'N';
    parts.east_west = (a > 1.5707963267948966 && a < 4.71238898038469) ? 'W' : 'E';
    // Degrees from east; each later rule overrides an earlier one that also holds.
    double d = a * 57.29577951308232;
    // A direction of 120 degrees gets 150 from the second test, then 30 from the third: N 30 W.
    // One of 210 keeps 60 from the second: S 60 W.
    double q = 0.0;
    if (d > 270) q = d - 270;
    if (d < 270) q = 270 - d;
    if (d < 180) q = d - 90;
    if (d < 90) q = 90 - d;
    if (d == 0) q = 90;
    if (d == 90) q = 0;
    if (d > 179.9999999999 && d < 180.0000000001) q = 90;
    if (d == 270) q = 0;
    parts.degrees = q;
    return parts;
}

std::string bearing_text(const coord& from, const coord& to, double rotation, int type) {
    bearing_parts b = bearing_of_direction(inverse_azimuth(from, to), rotation);
    std::string out(1, b.north_south);
    out += ' ';
    out += angle_text(b.degrees, type);
    out += ' ';
    out += b.east_west;
    return out;
}

std::string azimuth_text(const coord& from, const coord& to, double rotation, int type) {
    double d = corrected_direction_degrees(from, to, rotation);
    // Changes to clockwise from north: 30 becomes 60, and 120 becomes 330.
    double azimuth = (d >= 0 && d <= 90) ? 90 - d : 450 - d;
    return angle_text(azimuth, type);
}

std::string center_text(std::string_view text, int width) {
    if (width < 0) width = 0;
    std::size_t limit = static_cast<std::size_t>(width);
    std::size_t n = text.size();
    std::size_t trailing = 0;
    while (trailing < n && text[n - 1 - trailing] == ' ') ++trailing;
    // One or two trailing blanks would give k = 0, and with none trailing - 1 would wrap around,
    // so such texts are cut but not moved or padded.
    if (trailing < 3) return std::string(text.substr(0, std::min(limit, n)));
    // The old work field held 80 characters; the text sits in it after k blanks.
    std::string field(80, ' ');
    std::size_t k = (trailing - 1) / 2;
    std::string_view body = text.substr(0, n - trailing);
    for (std::size_t i = 0; i < body.size() && k + i < field.size(); ++i) field[k + i] = body[i];
    return field.substr(0, std::min(limit, field.size()));
}

// The test keeps a size below 1 from becoming a huge unsigned length.
std::string blank_fill(int size) { return std::string(size > 1 ? size - 1 : 0, ' '); }

}  // namespace cogo
