#include "parcelrep/describe_lot.h"

namespace cogo::parcelrep {

namespace {

// One side from p to q: the check traverse takes its chord, the report its course line or
// curve block and then the corner it ends at. A curve's data hold the chord's length and
// direction already, and its block prints them.
void report_side(lot_report& report, const vertex& p, const coord& q) {
    if (p.bulge != 0.0) {
        const curve_data curve = compute_curve_data(p.at, q, p.bulge);
        report.print_curved_side(curve);
    } else {
        report.print_straight_side(p.at, q);
    }
    report.print_point_line(q);
}

// The walk: the corners that `next_corner` gives after the first, then the side back to it.
template <class next_corner_source>
void walk(const lot_head& head, lot_report& report, next_corner_source next_corner) {
    report.print_lot_header(head.name);
    report.print_point_line(head.first.at);
    report.check_start(head.first.at);
    vertex previous = head.first;
    vertex next;
    while (next_corner(next)) {
        report_side(report, previous, next.at);
        previous = next;
    }
    report_side(report, previous, head.first.at);
    report.print_lot_summary(head.area, head.perimeter);
}

}  // namespace

bool read_lot(lot_file& file, lot_record& lot, std::size_t most_corners) {
    lot.corners.clear();
    lot.whole = true;
    if (!read_lot_head(file, lot.head)) return false;
    vertex corner;
    while (lot.corners.size() < most_corners) {
        if (!read_next_corner(file, corner)) return true;
        lot.corners.push_back(corner);
    }
    lot.whole = false;
    return true;
}

void describe_lot(const lot_record& lot, lot_report& report) {
    std::size_t i = 0;
    walk(lot.head, report, [&](vertex& next) {
        if (i == lot.corners.size()) return false;
        next = lot.corners[i++];
        return true;
    });
}

void describe_lot(const lot_record& lot, lot_file& file, lot_report& report) {
    std::size_t i = 0;
    walk(lot.head, report, [&](vertex& next) {
        if (i < lot.corners.size()) {
            next = lot.corners[i++];
            return true;
        }
        return !lot.whole && read_next_corner(file, next);
    });
}

}  // namespace cogo::parcelrep
