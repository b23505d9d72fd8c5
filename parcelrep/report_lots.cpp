#include "parcelrep/report_lots.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/work_ahead.h"
#include "parcelrep/describe_lot.h"

namespace cogo::parcelrep {

namespace {

// Lots read and their report, the framed lines one after the other with where each ends.
// A record with nothing to report (the file ended before its first corner) is empty.
struct lot_batch {
    std::vector<std::optional<lot_record>> lots;
    std::size_t corners = 0;
    std::string text;
    std::vector<std::uint32_t> line_ends;
};

void report_lot(lot_report& report, const lot_record* lot) {
    if (lot) describe_lot(*lot, report);
    for (int i = 0; i < 3; ++i) report.print_blank_line();
}

void describe_batch(lot_batch& batch, const report_settings& settings) {
    lot_report report(settings, [&batch](std::string_view framed) {
        batch.text.append(framed);
        batch.line_ends.push_back(static_cast<std::uint32_t>(batch.text.size()));
    });
    for (const std::optional<lot_record>& lot : batch.lots)
        report_lot(report, lot ? &*lot : nullptr);
    batch.lots.clear();
}

void hand_on(const lot_batch& batch, const report_lines& out) {
    std::size_t start = 0;
    for (std::uint32_t end : batch.line_ends) {
        out(std::string_view(batch.text).substr(start, end - start));
        start = end;
    }
}

}  // namespace

void report_lots(lot_file& file, const report_settings& settings, const report_lines& out,
                 const report_pace& pace) {
    batches_in_order<lot_batch> ahead(pace.helpers);
    const batches_in_order<lot_batch>::job describe = [&settings](lot_batch& b) {
        describe_batch(b, settings);
    };
    auto take = [&out](const lot_batch& b) {
        hand_on(b, out);
        return true;
    };
    auto batch = std::make_unique<lot_batch>();
    auto send = [&] {
        if (!batch->lots.empty())
            ahead.send(std::exchange(batch, std::make_unique<lot_batch>()), describe, take);
    };
    lot_report in_place(settings, out);
    // Without helpers every lot is described in place (none is read ahead).
    const std::size_t most_ahead = pace.helpers > 0 ? pace.most_corners_ahead : 0;
    while (!file.at_end()) {
        lot_record lot;
        const bool shown = read_lot(file, lot, most_ahead);
        if (shown && !lot.whole) {
            // Not held whole: everything before it first, then the lot as it is read.
            send();
            ahead.drain(take);
            describe_lot(lot, file, in_place);
            report_lot(in_place, nullptr);
            continue;
        }
        batch->corners += lot.corners.size() + 1;
        if (shown)
            batch->lots.push_back(std::move(lot));
        else
            batch->lots.emplace_back();
        if (batch->corners >= pace.corners_a_batch) send();
    }
    send();
    ahead.drain(take);
}

}  // namespace cogo::parcelrep
