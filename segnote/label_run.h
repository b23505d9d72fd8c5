// The labels of every record of the label list, in the list's order. Helper threads draw
// batches of records while this thread reads the list, deals out the tag numbers (a tag
// block takes the next one; whether a record's label is one is decided here, before its
// drawing) and writes the entities: the DXF file is the same with any number of helpers.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "platform/text_file.h"
#include "segnote/labels.h"

namespace cogo::segnote {

struct label_pace {
    unsigned helpers = 0;  // 0: every record drawn here, as it is read
    std::size_t records_a_batch = 256;
};

// Where the entities go, record after record.
using entity_bytes = std::function<void(std::string_view)>;

// Reads the records to the end of the list and hands out the entities of each, up to a
// record whose entities would hold a number that is no finite number: false there (the
// entities before it handed out), true after the last, the writer's next tag numbers then
// those after the last record.
bool write_labels(platform::text_reader& list, label_writer& writer, const entity_bytes& out,
                  const label_pace& pace);

}  // namespace cogo::segnote
