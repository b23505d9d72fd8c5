// The corners of a lot as the lot file gives them, and the data of a curved side.
#pragma once

#include <string_view>

#include "common/geometry.h"

namespace cogo::parcelrep {

// One corner: its drawing coordinates and the bulge of the side that leaves it (0 for a
// straight side; otherwise tan(delta / 4), positive when the arc turns counter-clockwise).
struct vertex {
    coord at;
    double bulge = 0.0;
};

// Bulges strictly between -kTinyBulge and kTinyBulge are read as 0.
inline constexpr double kTinyBulge = 1e-11;

// Reads x, y and the bulge, numbers separated by white space, from the start of a line.
// Reading stops at the first text that is no number; what was not read is 0. Returns how
// many numbers were read (0 to 3).
int read_vertex(std::string_view line, vertex& v);

struct curve_data {
    coord start;
    coord end;
    coord centre;
    double radius = 0.0;
    double arc = 0.0;
    double delta = 0.0;  // central angle in radians, always positive
    double chord = 0.0;
    double tangent = 0.0;
};

// The curve of the side from `start` to `end` whose bulge is `bulge` (not 0).
curve_data compute_curve_data(const coord& start, const coord& end, double bulge);

}  // namespace cogo::parcelrep
