#include "segnote/label_run.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/dxf_writer.h"
#include "common/work_ahead.h"
#include "platform/break_signal.h"

namespace cogo::segnote {

namespace {

// A record that is labelled: a line's ('L') or a curve's ('C'), with the settings' mode
// for its kind above 0. Any other line is a comment.
bool is_labelled(std::string_view line, const label_settings& settings) {
    if (line.empty()) return false;
    if (line[0] == 'L') return settings.line_label_mode > 0;
    if (line[0] == 'C') return settings.curve_label_mode > 0;
    return false;
}

// One record's entities appended to `out`, with the writer's tag numbers; false when they
// are not sound.
bool label_record(label_writer& writer, std::string_view record, dxf_entities& out) {
    if (record[0] == 'L')
        writer.label_line(record, out);
    else
        writer.label_curve(record, out);
    return out.sound();
}

struct record_ref {
    std::size_t end;  // in the batch's text
    int line_tag;
    int curve_tag;
};

// Records read and their entities: those of the records up to the first that is not sound.
struct label_batch {
    std::string records;
    std::vector<record_ref> refs;
    dxf_entities entities;
    std::size_t sound_end = 0;  // where the sound records' entities end
    bool sound = true;
};

void draw_batch(label_batch& batch, label_writer& writer) {
    std::size_t start = 0;
    for (const record_ref& r : batch.refs) {
        writer.set_next_tags(r.line_tag, r.curve_tag);
        if (!label_record(writer, std::string_view(batch.records).substr(start, r.end - start),
                          batch.entities)) {
            batch.sound = false;
            return;
        }
        batch.sound_end = batch.entities.text().size();
        start = r.end;
    }
}

bool write_in_place(platform::text_reader& list, label_writer& writer, const entity_bytes& out) {
    dxf_entities entities;
    std::string_view line;
    while (list.next_line(line)) {
        platform::poll_break();
        if (!is_labelled(line, writer.settings())) continue;
        entities.clear();
        if (!label_record(writer, line, entities)) return false;
        out(entities.text());
    }
    return true;
}

}  // namespace

bool write_labels(platform::text_reader& list, label_writer& writer, const entity_bytes& out,
                  const label_pace& pace) {
    if (pace.helpers == 0) return write_in_place(list, writer, out);
    batches_in_order<label_batch> ahead(pace.helpers);
    // The entities of a batch, up to its first record that is not sound; false there.
    auto take = [&out](const label_batch& b) {
        out(std::string_view(b.entities.text()).substr(0, b.sound_end));
        return b.sound;
    };
    auto batch = std::make_unique<label_batch>();
    // The batch drawn by a helper with the writer as it stands (its tag numbers are set
    // record by record); false when a batch handed out meanwhile was not sound.
    auto send = [&] {
        if (batch->refs.empty()) return true;
        const batches_in_order<label_batch>::job draw = [writer](label_batch& b) mutable {
            draw_batch(b, writer);
        };
        return ahead.send(std::exchange(batch, std::make_unique<label_batch>()), draw, take);
    };
    int line_tag = writer.next_line_tag();
    int curve_tag = writer.next_curve_tag();
    std::string_view line;
    while (list.next_line(line)) {
        platform::poll_break();
        if (!is_labelled(line, writer.settings())) continue;
        batch->records.append(line);
        batch->refs.push_back({batch->records.size(), line_tag, curve_tag});
        // (A record whose entities are not sound takes no number, but it ends the run too.)
        if (line[0] == 'L' && writer.takes_line_tag(line)) ++line_tag;
        if (line[0] == 'C' && writer.takes_curve_tag(line)) ++curve_tag;
        if (batch->refs.size() >= pace.records_a_batch && !send()) return false;
    }
    if (!send() || !ahead.drain(take)) return false;
    writer.set_next_tags(line_tag, curve_tag);
    return true;
}

}  // namespace cogo::segnote
