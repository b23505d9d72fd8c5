/*
 * Splits an angle in degrees into the fields its precision type shows and gives them as report
 * text, compact text or the number the compact text spells. The texts and the number both start
 * from split_angle, so they share its rounding and carries. The radian functions bring a negative
 * angle up by one turn and hand over to the degree versions. dms_to_radians goes the other way,
 * from the compact number back to radians.
 */
#include "parcelrep/angle_texts.h"

#include <cmath>

#include "common/formatting.h"
#include "common/geometry.h"
#include "common/fixed_number.h"

namespace cogo::parcelrep {

angle_fields split_angle(double x, int type) {
    type = clamp_angle_type(type);
    angle_fields f;
    f.degrees = floor_int(x);
    if (type == 0) {
        f.degrees = nearest_int(x);
        return f;
    }
    double mf = (x - f.degrees) * 60.0;
    // Minutes are the last field here, so they are rounded and may reach 60: 45.9999 gives 59.994
    // minutes, rounded to 60, and comes out as 46 degrees 0 minutes.
    if (type <= 2) {
        f.minutes = nearest_int(mf);
        if (f.minutes == 60) {
            ++f.degrees;
            f.minutes = 0;
        }
        return f;
    }
    f.minutes = floor_int(mf);
    if (f.minutes == 60) {
        ++f.degrees;
        f.minutes = 0;
    }
    double sf = (mf - f.minutes) * 60.0;
    // A full 60 seconds moves up into the minutes, and full minutes into the degrees: 59.9999 at
    // type 3 gives 59 minutes and 59.64 seconds, which ends as 60-00-00.
    auto carry_seconds = [&f] {
        if (f.seconds == 60) {
            f.seconds = 0;
            ++f.minutes;
            if (f.minutes == 60) {
                f.minutes = 0;
                ++f.degrees;
            }
        }
    };
    if (type <= 4) {
        f.seconds = nearest_int(sf);
        carry_seconds();
        return f;
    }
    f.seconds = floor_int(sf);
    // The tenths are taken before carry_seconds can reset the seconds they are measured from. With
    // 29.97 seconds they round to 10, which becomes 30 seconds and 0 tenths.
    f.tenths = nearest_int((sf - f.seconds) * 10.0);
    carry_seconds();
    if (f.tenths == 10) {
        f.tenths = 0;
        ++f.seconds;
        carry_seconds();
    }
    return f;
}

namespace {

// What two_digit writes: a "0" in front of numbers below 10.
void append_two_digit(std::string& out, int n) {
    if (n >= 0 && n < 10) {
        out += '0';
        out += static_cast<char>('0' + n);
    } else if (n >= 10 && n < 100) {
        out += static_cast<char>('0' + n / 10);
        out += static_cast<char>('0' + n % 10);
    } else {
        out += two_digit(n);
    }
}

}  // namespace

// The padding to two digits carries meaning in the compact form: 12 degrees 3 minutes must be
// 12.03, since 12.3 would read back as 30 minutes.
void append_degree_text(std::string& out, double degrees, int type, bool compact) {
    type = clamp_angle_type(type);
    angle_fields f = split_angle(degrees, type);
    append_two_digit(out, f.degrees);
    if (type == 0) return;
    out += compact ? '.' : '-';
    append_two_digit(out, f.minutes);
    if (type <= 2) return;
    if (!compact) out += '-';
    append_two_digit(out, f.seconds);
    if (type <= 4) return;
    if (!compact) out += '.';
    out += std::to_string(f.tenths);  // one digit for every angle a direction can give
}

std::string degree_text(double degrees, int type, bool compact) {
    std::string text;
    append_degree_text(text, degrees, type, compact);
    return text;
}

double compact_degree_value(double degrees, int type) {
    type = clamp_angle_type(type);
    angle_fields f = split_angle(degrees, type);
    // The compact text's digits as one integer over a power of ten. Both are exact in a
    // double, so the quotient is rounded as reading the text rounds it. Fields that would
    // not print as two digits each take the way through the text.
    bool plain = f.degrees >= 0 && f.minutes >= 0 && f.minutes < 100 && f.seconds >= 0 &&
                 f.seconds < 100 && f.tenths >= 0 && f.tenths < 10;
    if (!plain) return decimal_value(degree_text(degrees, type, true));
    // For 45-30-15.0 at type 5 the digits grow from 45 to 4530, 453015 and 4530150, and dividing
    // by 100000 gives 45.3015.
    double digits = f.degrees;
    double scale = 1.0;
    if (type >= 1) {
        digits = digits * 100 + f.minutes;
        scale = 100.0;
    }
    if (type >= 3) {
        digits = digits * 100 + f.seconds;
        scale = 10000.0;
    }
    if (type == 5) {
        digits = digits * 10 + f.tenths;
        scale = 100000.0;
    }
    return digits / scale;
}

std::string radian_text(double angle, int type, bool compact) {
    if (angle < 0) angle += 6.283185307179586;
    return degree_text(angle * 57.29577951308232, type, compact);
}

void append_bearing(std::string& out, double direction, double rotation, int type) {
    bearing_parts b = bearing_of_direction(direction, rotation);
    out += b.north_south;
    out += ' ';
    append_degree_text(out, b.degrees, type, false);
    out += ' ';
    out += b.east_west;
}

double compact_radian_value(double angle, int type) {
    if (angle < 0) angle += 6.283185307179586;
    return compact_degree_value(angle * 57.29577951308232, type);
}

double dms_to_radians(double x) {
    double d = std::floor(x);
    double mf = std::fabs((x - d) * 100.0);
    // The 1e-7 keeps a product such as 2.9999999999 from losing a whole minute. For 45.3015, mf is
    // 30.15, which gives 30 minutes and about 15 seconds; tenths stay as the fraction of the
    // seconds.
    double m = std::floor(mf + 1e-7);
    double s = std::fabs(mf - m + 1e-7) * 100.0;
    return (d + (m + s / 60.0) / 60.0) / 360.0 * 6.283185307179586;
}

}  // namespace cogo::parcelrep
