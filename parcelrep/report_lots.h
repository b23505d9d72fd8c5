// The report of every lot of a lot file, lot after lot, each followed by three blank lines.
// Helper threads describe batches of lots ahead while this thread reads the file and hands
// the lines on, in the order of the lots: the report is the same with any number of
// helpers. A lot of more corners than a batch takes is described in place, as it is read,
// so that no lot is held whole however large.
#pragma once

#include <cstddef>

#include "common/lot_file.h"
#include "parcelrep/lot_report.h"

namespace cogo::parcelrep {

struct report_pace {
    unsigned helpers = 0;                   // 0: every lot described in place
    std::size_t corners_a_batch = 4096;     // a batch is handed on once it holds this many
    std::size_t most_corners_ahead = 4096;  // a larger lot is described in place
};

void report_lots(lot_file& file, const report_settings& settings, const report_lines& out,
                 const report_pace& pace);

}  // namespace cogo::parcelrep
