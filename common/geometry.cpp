#include "common/geometry.h"

#include <cmath>

namespace cogo {

void polar_point(coord& out, const coord& base, double direction, double distance) {
    double x = base.x + distance * std::cos(direction);
    double y = base.y + distance * std::sin(direction);
    out.x = x;
    out.y = y;
}

double inverse_azimuth(const coord& from, const coord& to) {
    if (to.y == from.y && to.x == from.x) return 0.0;
    double t = std::atan2(std::fabs(to.y - from.y), std::fabs(to.x - from.x));
    if (to.x > from.x && to.y >= from.y) return t;
    if (to.x <= from.x && to.y > from.y) return kPi - t;
    if (to.x < from.x && to.y <= from.y) return kPi + t;
    if (to.x >= from.x && to.y < from.y) return kTwoPi - t;
    return 0.0;  // only NaN coordinates reach here
}

double inverse_distance(const coord& a, const coord& b) {
    return std::hypot(std::fabs(a.x - b.x), std::fabs(a.y - b.y));
}

void transform_back(coord& out, const coord& p, const coord& drawing_base, const coord& survey_base,
                    double rotation) {
    coord turned;
    polar_point(turned, drawing_base, inverse_azimuth(drawing_base, p) - rotation,
                inverse_distance(drawing_base, p));
    polar_point(out, turned, inverse_azimuth(drawing_base, survey_base),
                inverse_distance(drawing_base, survey_base));
}

}  // namespace cogo
