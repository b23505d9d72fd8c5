#include "common/point_block.h"

namespace cogo {
namespace {

// Direction and distances (in units of scale) of the attribute points.
constexpr double kElevationDirection = 0.6109;
constexpr double kElevationDistance = 0.1466;
constexpr double kDown = 4.71238898038469;
constexpr double kLineSpacing = 0.1258;

}  // namespace

point_block_places point_block_attributes(const coord& point, double scale) {
    point_block_places at;
    at.elevation = polar(point, kElevationDirection, scale * kElevationDistance);
    at.number = polar(at.elevation, kDown, scale * kLineSpacing);
    at.description = polar(at.number, kDown, scale * kLineSpacing);
    return at;
}

}  // namespace cogo
