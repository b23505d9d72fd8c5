#include "parcelrep/report_lots.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/work_ahead.h"
#include "parcelrep/describe_lot.h"

namespace cogo::parcelrep {

namespace {

// Lots read and their report, the framed lines one after the other with where each ends.
struct lot_batch {
    std::vector<lot_record> lots;  // a record with nothing to report has no head corner
    std::vector<bool> shown;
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
    for (std::size_t i = 0; i < batch.lots.size(); ++i)
        report_lot(report, batch.shown[i] ? &batch.lots[i] : nullptr);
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
    struct in_flight {
        std::unique_ptr<lot_batch> batch;
        std::future<void> done;
    };
    std::deque<in_flight> queue;
    // After the queue, so that its end (every job done) comes before the batches go.
    work_ahead helpers(pace.helpers);
    const std::size_t most_in_flight = 2 * std::max(1u, pace.helpers);
    auto hand_on_oldest = [&] {
        queue.front().done.get();
        hand_on(*queue.front().batch, out);
        queue.pop_front();
    };
    auto batch = std::make_unique<lot_batch>();
    auto send = [&] {
        if (batch->lots.empty()) return;
        lot_batch* b = batch.get();
        std::future<void> done = helpers.submit([b, &settings] { describe_batch(*b, settings); });
        queue.push_back({std::move(batch), std::move(done)});
        batch = std::make_unique<lot_batch>();
        while (queue.size() > most_in_flight) hand_on_oldest();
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
            while (!queue.empty()) hand_on_oldest();
            describe_lot(lot, file, in_place);
            report_lot(in_place, nullptr);
            continue;
        }
        batch->corners += lot.corners.size() + 1;
        batch->lots.push_back(std::move(lot));
        batch->shown.push_back(shown);
        if (batch->corners >= pace.corners_a_batch) send();
    }
    send();
    while (!queue.empty()) hand_on_oldest();
}

}  // namespace cogo::parcelrep
