// The walk around one lot record of the lot file: the report's lines in the order of its
// corners and sides, with the check traverse advanced by every side.
#pragma once

#include "common/lot_file.h"
#include "parcelrep/lot_report.h"

namespace cogo::parcelrep {

// Reads one lot record and reports it; returns false, having reported nothing, when the
// file ends before the first corner line.
bool describe_lot(lot_file& file, lot_report& report);

}  // namespace cogo::parcelrep
