// Angle texts of the lot report and the way back from the compact one. The report form
// is the angle text of the rest of the system (45-30-15); the compact form carries the
// same fields as one decimal number (45.3015) so that the check traverse can read back
// the direction exactly as the report shows it.
#pragma once

#include <string>

namespace cogo::parcelrep {

// The degrees, minutes, seconds and tenths that an angle precision type shows: only the
// last field shown is rounded, the ones before it are truncated and take the carries.
struct angle_fields {
    int degrees = 0;
    int minutes = 0;
    int seconds = 0;
    int tenths = 0;
};

// `type` is taken as the nearest of 0 to 5.
angle_fields split_angle(double degrees, int type);

// Report form (compact false) or compact form (compact true) of an angle in degrees.
std::string degree_text(double degrees, int type, bool compact);

// The same, appended to `out`.
void append_degree_text(std::string& out, double degrees, int type, bool compact);

// The compact text of an angle in degrees read as a decimal number, without the text.
double compact_degree_value(double degrees, int type);

// The same for an angle in radians; a negative angle is taken one turn further.
std::string radian_text(double angle, int type, bool compact);

// Appends the quadrant bearing (report form) of a drawing direction in radians, corrected
// by the rotation: the text bearing_text gives for two points with that direction.
void append_bearing(std::string& out, double direction, double rotation, int type);

// The compact text of an angle in radians read as a decimal number, without the text.
double compact_radian_value(double angle, int type);

// A compact angle text read as a number, turned back into radians.
double dms_to_radians(double value);

}  // namespace cogo::parcelrep
