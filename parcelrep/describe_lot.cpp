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
    lot_head head;
    if (!read_lot_head(file, head)) return false;
    report.print_lot_header(head.name);
    report.print_point_line(head.first.at);
    report.check_start(head.first.at);

    vertex previous = head.first;
    vertex next;
    while (read_next_corner(file, next)) {
        report_side(report, previous, next.at);
        previous = next;
    }
    report_side(report, previous, head.first.at);
    report.print_lot_summary(head.area, head.perimeter);
    return true;
}

}  // namespace cogo::parcelrep
