#include "common/point_block.h"

namespace cogo {
namespace {

// Direction and distances (in units of scale) of the attribute points.
constexpr double kElevationDirection = 0.6109;
constexpr double kElevationDistance = 0.1466;
constexpr double kDown = 4.71238898038469;
constexpr double kLineSpacing = 0.1258;

coord plus(const coord& a, const coord& b) { return {a.x + b.x, a.y + b.y}; }

}  // namespace

point_block_layout::point_block_layout(double scale)
    : to_elevation_(polar(coord{}, kElevationDirection, scale * kElevationDistance)),
      line_down_(polar(coord{}, kDown, scale * kLineSpacing)) {}

point_block_places point_block_layout::places_of(const coord& point) const {
    point_block_places at;
    at.elevation = plus(point, to_elevation_);
    at.number = plus(at.elevation, line_down_);
    at.description = plus(at.number, line_down_);
    return at;
}

point_block_places point_block_attributes(const coord& point, double scale) {
    return point_block_layout(scale).places_of(point);
}

}  // namespace cogo
