// The records of a DXB (drawing interchange binary) file, as chaindxb writes them: little-endian,
// every number an IEEE 754 double after the header switches to double mode.
#pragma once

#include <cstdio>

#include "common/geometry.h"

namespace cogo {

void write_dxb_header(std::FILE* file);
void write_dxb_line(std::FILE* file, const coord& from, const coord& to);
void write_dxb_line_extension(std::FILE* file, const coord& to);
void write_dxb_arc(std::FILE* file, const coord& center, double radius, double start_degrees,
                   double end_degrees);
void write_dxb_end(std::FILE* file);

}  // namespace cogo
