// The lot file of a drawing (points directory, drawing name, ".lts") and the walk around
// one lot record: name, area, perimeter, then one corner a line up to a line that begins
// with "END" or the end of the file.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "parcelrep/lot_report.h"
#include "platform/text_file.h"

namespace cogo::parcelrep {

// The lot file of a drawing: points directory, drawing name, ".lts".
std::string lot_file_name(std::string_view dwgname);

// Lines of the lot file, 149 characters at a time at most, as the record reader takes them.
class lot_file {
  public:
    explicit lot_file(std::FILE* file) : reader_(file, 150) {}
    // The next line; false at the end of the file. Honours a pending break.
    bool next_line(std::string& line);
    // Whether a read has met the end of the file.
    bool at_end() const { return reader_.at_end(); }

  private:
    platform::text_reader reader_;
};

// The second blank-separated word of a line as a decimal number; 0 when there is none.
double second_word_number(std::string_view line);

// Reads one lot record and reports it; returns false, having reported nothing, when the
// file ends before the first corner line.
bool describe_lot(lot_file& file, lot_report& report);

}  // namespace cogo::parcelrep
