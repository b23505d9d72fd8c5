#include "parcelrep/describe_lot.h"

namespace cogo::parcelrep {

namespace {

// One side from p to q: the check traverse takes its chord, the report its course line or
// curve block and then the corner it ends at.
void report_side(lot_report& report, const vertex& p, const coord& q) {
    double chord = inverse_distance(p.at, q);
    double direction = inverse_azimuth(p.at, q);
    report.check_advance(direction, chord);
    if (p.bulge != 0.0) {
        report.print_curve_block(compute_curve_data(p.at, q, p.bulge));
    } else {
        report.print_course(direction, chord);
    }
    report.print_point_line(q);
}

}  // namespace

bool describe_lot(lot_file& file, lot_report& report) {
    std::string_view line;
    file.next_line(line);  // line 1 is not used
    std::string name;
    if (file.next_line(line)) name = line;
    double area = 0.0;
    if (file.next_line(line)) area = second_word_number(line);
    double perimeter = 0.0;
    if (file.next_line(line)) perimeter = second_word_number(line);
    if (file.at_end()) return false;
    if (!file.next_line(line)) return false;

    vertex first;
    read_vertex(line, first);
    report.print_lot_header(name);
    report.print_point_line(first.at);
    report.check_start(first.at);

    vertex previous = first;
    while (file.next_line(line) && !begins_with_end(line)) {
        vertex next;
        read_vertex(line, next);
        report_side(report, previous, next.at);
        previous = next;
    }
    report_side(report, previous, first.at);
    report.print_lot_summary(area, perimeter);
    return true;
}

}  // namespace cogo::parcelrep
