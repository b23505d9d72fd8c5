#include "parcelrep/lot_report.h"

#include <algorithm>
#include <cmath>

#include "common/angle_text.h"
#include "common/number_text.h"
#include "common/survey_text.h"

namespace cogo::parcelrep {

namespace {
// Each line with the line break that comes before it in the report. Constants of no
// destructor: helper threads use them, and the process may end while they do.
constexpr std::string_view kBlankLine = "\n ";
constexpr std::string_view kColumnHeads =
    "\n   Bearing         Distance          Northing          Easting";
constexpr std::string_view kHeadRule =
    "\n===================================================================";
constexpr std::string_view kCornerIndent = "\n                              ";
static_assert(kHeadRule.size() == 1 + 67 && kCornerIndent.size() == 1 + 30);
}  // namespace

report_settings make_settings(long long auprec, long long luprec, long long coproc,
                              const base_info& base) {
    report_settings s;
    s.angle_type = clamp_angle_type(auprec);
    s.length_decimals = clamp_decimals(luprec);
    s.coord_decimals = clamp_decimals(coproc);
    s.base = base;
    return s;
}

lot_report::lot_report(const report_settings& settings, report_lines out)
    : settings_(settings), out_(std::move(out)) {
    settings_.angle_type = clamp_angle_type(settings_.angle_type);
    settings_.length_decimals = clamp_decimals(settings_.length_decimals);
    settings_.coord_decimals = clamp_decimals(settings_.coord_decimals);
    to_survey_ = survey_transform(settings_.base.drawing_base, settings_.base.survey_base,
                                  settings_.base.rotation);
}

void lot_report::append_bearing_right(double direction, int width) {
    append_bearing(line_, direction, settings_.base.rotation, settings_.angle_type,
                   angle_form::report, width);
}

void lot_report::print_lot_header(std::string_view name) {
    // The name is a C string in the lot file's sense: it ends at a NUL byte.
    line_ = "\nLot Description for: ";
    line_ += name.substr(0, name.find('\0'));
    out_(line_);
    out_(kColumnHeads);
    out_(kHeadRule);
}

// The lines below are the conversions "%16.<COPROC>lf  %16.<COPROC>lf" after 30 blanks
// (corner), "%14s %10.<LUPREC>lf" (course), "%16s %10.<LUPREC>lf" (curve values),
// "       Radius Point:          " with the corner's pair, and "%14s = Radial In/Out".
void lot_report::append_pair(const coord& drawing) {
    append_survey_coordinates(line_, to_survey_, drawing, "  ", 16, settings_.coord_decimals);
}

void lot_report::print_point_line(const coord& point) {
    line_ = kCornerIndent;
    append_pair(point);
    out_(line_);
}

void lot_report::print_course_line(const coord& from, const coord& to) {
    line_.assign(1, '\n');
    append_bearing_right(inverse_azimuth(from, to), 14);
    line_ += ' ';
    append_fixed(line_, inverse_distance(from, to), 10, settings_.length_decimals);
    out_(line_);
}

void lot_report::print_straight_side(const coord& from, const coord& to) {
    const double direction = inverse_azimuth(from, to);
    line_.assign(1, '\n');
    append_bearing_right(direction, 14);
    line_ += ' ';
    // The printed length read back is the length rounded as printed.
    check_step(direction, append_fixed_read_back(line_, inverse_distance(from, to), 10,
                                                 settings_.length_decimals));
    out_(line_);
}

double lot_report::start_curve_value(const char* label, double value) {
    line_.assign(1, '\n');
    append_right(line_, label, 16);
    line_ += ' ';
    return append_fixed_read_back(line_, value, 10, settings_.length_decimals);
}

void lot_report::print_radial(const coord& from, const coord& to, const char* which) {
    line_.assign(1, '\n');
    append_bearing_right(inverse_azimuth(from, to), 14);
    line_ += which;
    out_(line_);
}

void lot_report::print_curve_block(const curve_data& c) { print_curve_lines(c, false); }

void lot_report::print_curved_side(const curve_data& c) { print_curve_lines(c, true); }

void lot_report::print_curve_lines(const curve_data& c, bool check) {
    line_ = "\n          Delta: ";
    line_ += radian_text(c.delta, settings_.angle_type, false);  // delta is never negative
    out_(line_);
    start_curve_value("Radius:", c.radius);
    out_(line_);
    start_curve_value("Arc:", c.arc);
    out_(line_);
    const double printed_chord = start_curve_value("Chord:", c.chord);
    // The check traverse takes the chord as this line prints it.
    if (check) check_step(c.direction, printed_chord);
    line_ += "    ";
    append_bearing(line_, c.direction, settings_.base.rotation, settings_.angle_type,
                   angle_form::report);
    out_(line_);
    start_curve_value("Tangent:", c.tangent);
    out_(line_);
    print_blank_line();
    print_radial(c.start, c.centre, " = Radial In");
    print_blank_line();
    line_ = "\n       Radius Point:          ";
    append_pair(c.centre);
    out_(line_);
    print_blank_line();
    print_radial(c.centre, c.end, " = Radial Out");
    print_blank_line();
}

void lot_report::print_lot_summary(double area, double perimeter) {
    // "Area = %.4lf square meters, %.4lf hectares" (or feet and acres), "Perimeter =
    // %.<LUPREC>lf", "Closure = 1 IN %.0lf".
    const bool metric = settings_.base.station_interval == 1000.0;
    line_ = "\nArea = ";
    append_fixed(line_, area, 0, 4);
    line_ += metric ? " square meters, " : " square feet, ";
    append_fixed(line_, metric ? area / 10000 : area / 43560, 0, 4);
    line_ += metric ? " hectares" : " acres";
    out_(line_);
    line_ = "\nPerimeter = ";
    append_fixed(line_, perimeter, 0, settings_.length_decimals);
    out_(line_);
    line_ = "\nClosure = 1 IN ";
    append_fixed(line_, closure_ratio(), 0, 0);
    out_(line_);
}

void lot_report::print_blank_line() { out_(kBlankLine); }

// Must come before the first side of a lot. It clears the sum as well, so one report object can
// take several lots in turn.
void lot_report::check_start(const coord& first) {
    check_first_ = first;
    check_point_ = first;
    check_length_ = 0.0;
}

// For lengths not read back from a printed line: rounds to the report's decimals before the step.
void lot_report::check_advance(double direction, double length) {
    check_step(direction, printed_value(length, settings_.length_decimals));
}

void lot_report::check_step(double direction, double rounded_length) {
    // Direction and length as the report prints them, read back as numbers.
    double rounded_direction =
        dms_to_radians(compact_radian_value(direction, settings_.angle_type));
    check_length_ += rounded_length;
    // The step starts from the point the previous one reached, so rounding errors add up around
    // the lot. Half a second of angle over a length of 1000 shifts the point by about 0.0024.
    polar_point(check_point_, check_point_, rounded_direction, rounded_length);
}

double lot_report::closure_ratio() const {
    double misclosure = inverse_distance(check_point_, check_first_);
    // The small addend keeps the division defined when the traverse closes exactly. A length of
    // 400 with a misclosure of 0.01 gives 1 IN 40000; with a misclosure of 0 the ratio is about
    // 4e13.
    return check_length_ / (misclosure + 1e-11);
}

}  // namespace cogo::parcelrep
