// The walk around one lot record of the lot file: the report's lines in the order of its
// corners and sides, with the check traverse advanced by every side.
#pragma once

#include <cstddef>
#include <vector>

#include "common/lot_file.h"
#include "parcelrep/lot_report.h"

namespace cogo::parcelrep {

// A lot record as read: its head, with the first corner, and the corners after it (all of
// them when `whole`, else the first ones, the rest still in the file).
struct lot_record {
    lot_head head;
    std::vector<vertex> corners;
    bool whole = true;
};

// Reads the next lot record, at most `most_corners` corners after the first; false when
// the file ends before the first corner line (such a record has nothing to report).
bool read_lot(lot_file& file, lot_record& lot, std::size_t most_corners);

// Reports a record read whole.
void describe_lot(const lot_record& lot, lot_report& report);
// Reports a record of which `lot` holds the first corners and `file` the rest.
void describe_lot(const lot_record& lot, lot_file& file, lot_report& report);

}  // namespace cogo::parcelrep
