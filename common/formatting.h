// The texts of numbers, angles, bearings and azimuths, written alike by every program.
// Angles come out in degrees, minutes and seconds at an angle precision type 0 to 5, in
// the report form (45-30-15) or the drawing-text form (45%%d30'15").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/geometry.h"

namespace cogo {

// 1: report form of angle texts; 0: drawing-text form. Set once at program start.
extern int report_angles;

// Decimal counts from a command line or base.inf are held to this range before they
// reach a printf conversion: below 0 means 0, above 15 means 15.
inline constexpr int kMaxDecimals = 15;
int clamp_decimals(long long decimals);

// Angle precision types outside 0 to 5 are taken as the nearest valid type.
int clamp_angle_type(long long type);

// floor(x) as the old 16-bit integer, saturated at its range.
std::int16_t floor_int(double x);

// The whole number the "%.0lf" conversion gives (saturated like floor_int).
std::int16_t nearest_int(double x);

std::string fixed_text(double x, int decimals);
std::string two_digit(int n);
std::string angle_text(double degrees, int type);
std::string bearing_text(const coord& from, const coord& to, double rotation, int type);
std::string azimuth_text(const coord& from, const coord& to, double rotation, int type);

// A quadrant bearing in parts: the letters and the angle in degrees from the north or
// south axis, of a direction (radians) less a rotation, folded into [0, 2pi).
struct bearing_parts {
    char north_south;
    double degrees;
    char east_west;
};
bearing_parts bearing_of_direction(double direction, double rotation);

// The direction from `from` to `to` less the rotation, in degrees counter-clockwise
// from east, folded as bearing_text and azimuth_text fold it.
double corrected_direction_degrees(const coord& from, const coord& to, double rotation);

// The text moved into the middle of its own trailing blanks, cut to `width` characters.
std::string center_text(std::string_view text, int width);

// size - 1 blanks (a buffer of `size` bytes filled and terminated).
std::string blank_fill(int size);

}  // namespace cogo
