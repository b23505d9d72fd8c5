#include "parcelrep/angle_texts.h"

#include <cmath>

#include "common/formatting.h"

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
    f.tenths = nearest_int((sf - f.seconds) * 10.0);
    carry_seconds();
    if (f.tenths == 10) {
        f.tenths = 0;
        ++f.seconds;
        carry_seconds();
    }
    return f;
}

std::string degree_text(double degrees, int type, bool compact) {
    type = clamp_angle_type(type);
    angle_fields f = split_angle(degrees, type);
    std::string text = two_digit(f.degrees);
    if (type == 0) return text;
    text += compact ? "." : "-";
    text += two_digit(f.minutes);
    if (type <= 2) return text;
    if (!compact) text += "-";
    text += two_digit(f.seconds);
    if (type <= 4) return text;
    if (!compact) text += ".";
    text += std::to_string(f.tenths);  // one digit for every angle a direction can give
    return text;
}

std::string radian_text(double angle, int type, bool compact) {
    if (angle < 0) angle += 6.283185307179586;
    return degree_text(angle * 57.29577951308232, type, compact);
}

double dms_to_radians(double x) {
    double d = std::floor(x);
    double mf = std::fabs((x - d) * 100.0);
    double m = std::floor(mf + 1e-7);
    double s = std::fabs(mf - m + 1e-7) * 100.0;
    return (d + (m + s / 60.0) / 60.0) / 360.0 * 6.283185307179586;
}

}  // namespace cogo::parcelrep
