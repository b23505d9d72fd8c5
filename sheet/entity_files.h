// The DXF entity files of segnote and nodedxf read back as items: every TEXT, and every
// INSERT with the ATTRIBs that follow it up to its SEQEND. The groups those programs write
// are kept in meaning; groups of other kinds are not read.
#pragma once

#include <cstdio>
#include <string>

#include "sheet/drawing_model.h"

namespace cogo::sheet {

struct entity_file_result {
    std::string error;         // the first damage found, "line N: ..."; empty when read whole
    std::size_t left_out = 0;  // entities that are no TEXT nor an insert of a known block
};

// Reads `file` from where it stands to its end, handing each item to `sink`.
entity_file_result read_entity_file(std::FILE* file, drawing_sink& sink);

// The same, the file read on a helper thread while this one hands the items it has read
// to `sink`: the sink gets the same items in the same order, and the result is the same
// (on a machine of one processor it is read_entity_file).
entity_file_result read_entity_file_ahead(std::FILE* file, drawing_sink& sink);

}  // namespace cogo::sheet
