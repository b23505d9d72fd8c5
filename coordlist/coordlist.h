// coordlist: the listing of a drawing's points with survey coordinates, elevation,
// description and kind, in the full-screen window and, on request, in a report file and
// on the printer.
#pragma once

#include <string>
#include <string_view>

#include "common/points_file.h"

namespace cogo::coordlist {

// Where the range prompt and its 70-wide field stand on row 1: the prompt from column 1,
// the field from column 8, so that its 71 characters end in column 78, inside the frame.
inline constexpr int kRangePromptColumn = 1;
inline constexpr int kRangeFieldColumn = 8;

// The kind label of a code field: " TRAV " (begins "70"), " CPNT " (begins "POINT"),
// "  SS  " otherwise.
std::string_view kind_label(std::string_view code);

// Whether `type` 1 to 6 and 8 lists a point of that label (type 7 is handled apart).
bool type_lists(int type, std::string_view label);

// The heading title of a type (empty for a type outside 1 to 8).
std::string_view heading_title(int type);

// The two lines of an entry: number, northing, elevation and description; easting and
// kind. The record's texts are the centred fields.
std::string entry_first_line(const point_rec& rec, double northing, int prec);
std::string entry_second_line(double easting, std::string_view label, int prec);
// The same, appended to `out`.
void append_entry_first_line(std::string& out, const point_rec& rec, double northing, int prec);
void append_entry_second_line(std::string& out, double easting, std::string_view label, int prec);
// The same with the coordinate already printed in its 16 columns.
void append_entry_first_line_of(std::string& out, const point_rec& rec, std::string_view northing);
void append_entry_second_line_of(std::string& out, std::string_view easting,
                                 std::string_view label);

}  // namespace cogo::coordlist
