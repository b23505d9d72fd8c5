#include "parcelrep/lot_report.h"

#include "common/c_format.h"
#include "common/formatting.h"
#include "parcelrep/angle_texts.h"
#include "platform/numbers.h"

namespace cogo::parcelrep {

report_settings make_settings(long long auprec, long long luprec, long long coproc,
                              const base_info& base) {
    report_settings s;
    s.angle_type = clamp_angle_type(auprec);
    s.length_decimals = clamp_decimals(luprec);
    s.coord_decimals = clamp_decimals(coproc);
    s.base = base;
    return s;
}

lot_report::lot_report(const report_settings& settings, report_output& out)
    : settings_(settings), out_(out) {
    settings_.angle_type = clamp_angle_type(settings_.angle_type);
    settings_.length_decimals = clamp_decimals(settings_.length_decimals);
    settings_.coord_decimals = clamp_decimals(settings_.coord_decimals);
    const int lu = settings_.length_decimals;
    const int co = settings_.coord_decimals;
    point_format_ = c_format("                              %%16.%dlf  %%16.%dlf", co, co);
    course_format_ = c_format("%%14s %%10.%dlf", lu);
    curve_value_format_ = c_format("%%16s %%10.%dlf", lu);
    radius_point_format_ = c_format("       Radius Point:          %%16.%dlf  %%16.%dlf", co, co);
    perimeter_format_ = c_format("Perimeter = %%.%dlf", lu);
}

std::string lot_report::bearing(const coord& from, const coord& to) const {
    return bearing_text(from, to, settings_.base.rotation, settings_.angle_type);
}

coord lot_report::survey(const coord& drawing) const {
    coord out;
    transform_back(out, drawing, settings_.base.drawing_base, settings_.base.survey_base,
                   settings_.base.rotation);
    return out;
}

void lot_report::print_lot_header(std::string_view name) {
    // The name is a C string in the lot file's sense: it ends at a NUL byte.
    out_.line("Lot Description for: " + std::string(name.substr(0, name.find('\0'))));
    out_.line("   Bearing         Distance          Northing          Easting");
    out_.line(std::string(67, '='));
}

void lot_report::print_point_line(const coord& point) {
    coord s = survey(point);
    out_.line(c_format_dynamic(point_format_, s.y, s.x));
}

void lot_report::print_course_line(const coord& from, const coord& to) {
    out_.line(
        c_format_dynamic(course_format_, bearing(from, to).c_str(), inverse_distance(from, to)));
}

void lot_report::print_curve_block(const curve_data& c) {
    out_.line("          Delta: " + radian_text(c.delta, settings_.angle_type, false));
    out_.line(c_format_dynamic(curve_value_format_, "Radius:", c.radius));
    out_.line(c_format_dynamic(curve_value_format_, "Arc:", c.arc));
    out_.line(c_format_dynamic(curve_value_format_, "Chord:", c.chord) + "    " +
              bearing(c.start, c.end));
    out_.line(c_format_dynamic(curve_value_format_, "Tangent:", c.tangent));
    print_blank_line();
    out_.line(c_format("%14s = Radial In", bearing(c.start, c.centre).c_str()));
    print_blank_line();
    coord centre = survey(c.centre);
    out_.line(c_format_dynamic(radius_point_format_, centre.y, centre.x));
    print_blank_line();
    out_.line(c_format("%14s = Radial Out", bearing(c.centre, c.end).c_str()));
    print_blank_line();
}

void lot_report::print_lot_summary(double area, double perimeter) {
    if (settings_.base.station_interval == 1000.0) {
        out_.line(c_format("Area = %.4lf square meters, %.4lf hectares", area, area / 10000));
    } else {
        out_.line(c_format("Area = %.4lf square feet, %.4lf acres", area, area / 43560));
    }
    out_.line(c_format_dynamic(perimeter_format_, perimeter));
    out_.line(c_format("Closure = 1 IN %.0lf", closure_ratio()));
}

void lot_report::print_blank_line() { out_.line(" "); }

void lot_report::check_start(const coord& first) {
    check_first_ = first;
    check_point_ = first;
    check_length_ = 0.0;
}

void lot_report::check_advance(double direction, double length) {
    // Direction and length as the report prints them, read back as numbers.
    double rounded_direction = dms_to_radians(
        platform::leading_double(radian_text(direction, settings_.angle_type, true)));
    double rounded_length = platform::leading_double(fixed_text(length, settings_.length_decimals));
    check_length_ += rounded_length;
    polar_point(check_point_, check_point_, rounded_direction, rounded_length);
}

double lot_report::closure_ratio() const {
    double misclosure = inverse_distance(check_point_, check_first_);
    return check_length_ / (misclosure + 1e-11);
}

}  // namespace cogo::parcelrep
