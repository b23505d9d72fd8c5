#include "common/geometry.h"

#include <cmath>

#include "common/elementary.h"

namespace cogo {

void polar_point(coord& out, const coord& base, double direction, double distance) {
    double sine, cosine;
    elementary::sin_cos(direction, sine, cosine);
    double x = base.x + distance * cosine;
    double y = base.y + distance * sine;
    out.x = x;
    out.y = y;
}

coord polar(const coord& base, double direction, double distance) {
    coord out;
    polar_point(out, base, direction, distance);
    return out;
}

double inverse_azimuth(const coord& from, const coord& to) {
    if (to.y == from.y && to.x == from.x) return 0.0;
    double t = elementary::atan2(std::fabs(to.y - from.y), std::fabs(to.x - from.x));
    if (to.x > from.x && to.y >= from.y) return t;
    if (to.x <= from.x && to.y > from.y) return kPi - t;
    if (to.x < from.x && to.y <= from.y) return kPi + t;
    if (to.x >= from.x && to.y < from.y) return kTwoPi - t;
    return 0.0;  // only NaN coordinates reach here
}

double inverse_distance(const coord& a, const coord& b) {
    return elementary::hypot(std::fabs(a.x - b.x), std::fabs(a.y - b.y));
}

survey_transform::survey_transform(const coord& drawing_base, const coord& survey_base,
                                   double rotation)
    : drawing_base_(drawing_base), rotation_(rotation) {
    double direction = inverse_azimuth(drawing_base, survey_base);
    double distance = inverse_distance(drawing_base, survey_base);
    shift_ = {distance * elementary::cos(direction), distance * elementary::sin(direction)};
}

coord survey_transform::operator()(const coord& p) const {
    coord out;
    polar_point(out, drawing_base_, inverse_azimuth(drawing_base_, p) - rotation_,
                inverse_distance(drawing_base_, p));
    // polar_point(out, out, direction, distance), its products taken once.
    return {out.x + shift_.x, out.y + shift_.y};
}

void transform_back(coord& out, const coord& p, const coord& drawing_base, const coord& survey_base,
                    double rotation) {
    out = survey_transform(drawing_base, survey_base, rotation)(p);
}

}  // namespace cogo
