// Curve staking computations: the elements of a circular curve given by its P.C., radius
// point and P.T., the positions of stations along the arc, the tangent distance and
// offset of a curve point, and station number texts such as 12+50.
#pragma once

#include <string>
#include <vector>

#include "common/geometry.h"

namespace cogo::stake {

struct curve_elements {
    double radius = 0.0;            // R
    double a_pc = 0.0, a_pt = 0.0;  // directions from the radius point to P.C. and P.T.
    double included = 0.0;          // I, in [0, pi]
    double length = 0.0;            // L = R * I
    double chord = 0.0;
    coord chord_middle;      // M
    coord pi;                // the P.I.; meaningless for a half circle
    bool has_pi = true;      // false for a half circle, whose tangents never meet
    double t_dir = 0.0;      // tangent direction at the P.C., towards the P.I.
    bool clockwise = false;  // the arc runs clockwise from the P.C. to the P.T.
};

enum class curve_check { ok, zero_radius, zero_angle };

// The elements, in the order the staking computes them.
curve_check compute_curve(const coord& pc, const coord& radius_point, const coord& pt,
                          curve_elements& out);

// Whether the arc from the P.C. to the P.T. (the shorter one, of the included angle) runs
// clockwise. Decided by the sign of the turn from the radius towards the P.C. to the
// radius towards the P.T., right for every included angle below 180 degrees; a half
// circle, which three points leave undecided, counts as clockwise.
bool arc_is_clockwise(const coord& pc, const coord& radius_point, const coord& pt);

// The direction test of the first version of this program: right only up to an included
// angle of 120 degrees. Kept for the tests that compare the two.
bool arc_is_clockwise_by_probe(const coord& pc, const coord& radius_point, const coord& pt,
                               const curve_elements& c);

// Tangent distance (along the tangent from the P.C. towards the P.I.) and offset (at right
// angles from it) of a curve point.
struct tangent_offset {
    double tangent = 0.0;
    double offset = 0.0;
};
tangent_offset tangent_offset_of(const coord& pc, const curve_elements& c, const coord& p);

// A point of the arc at a distance d along it from the P.C.
coord point_on_arc(const coord& radius_point, const curve_elements& c, double d);

// Stations a staking may produce: more full stations than this are refused.
inline constexpr double kMaxFullStations = 10000;
// Largest station magnitude taken.
inline constexpr double kMaxStation = 1e9;

// The first full station: its distance along the arc from the P.C.
double first_full_station_distance(double pc_station, double increment);

// How many full stations lie on the arc (d, d + increment, ... up to L), as a double so
// that no count overflows; the caller refuses counts above kMaxFullStations.
double full_station_count(double pc_station, double increment, double length);

// The station interval actually used: the drawing's when it is positive, or 100 for one that
// would divide by zero (0, negative; base.inf reads no infinity or NaN).
double usable_interval(double station_interval);

// The station text, blank padded to at least 10 characters.
std::string station_text(double station, double interval, int decimals);

}  // namespace cogo::stake
