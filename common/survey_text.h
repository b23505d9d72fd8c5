// The survey coordinates of a drawing point as the reports print them, "%<w>.<d>lf" of the
// transformation's exact bits, from its quick estimate wherever the estimate's bound holds
// no printed half (the exact two polar steps are taken only there).
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "common/fixed_decimal.h"
#include "common/geometry.h"

namespace cogo {

// Appends the northing (north true) or easting of the survey point of `drawing` as
// append_fixed(out, value, width, decimals) appends that of to_survey(drawing).
void append_survey_coordinate(std::string& out, const survey_transform& to_survey,
                              const coord& drawing, bool north, int width, int decimals);

// The same text written at `out`, into room of survey_coordinate_room(width) bytes; returns
// its end.
char* write_survey_coordinate(char* out, const survey_transform& to_survey, const coord& drawing,
                              bool north, int width, int decimals);
inline std::size_t survey_coordinate_room(int width) {
    return std::max<std::size_t>(width > 0 ? static_cast<std::size_t>(width) : 0, kFixedDecimalMax);
}

}  // namespace cogo
