// parcelrep's report output on the console library: every line goes through output_line
// (the console with "-- More --" after every 24 lines, the report file when FILE is 1, the
// printer when PRN is 1 and the printer check says ready), and the two console dialogues
// at start, the report file name and the printer check, are the console forms.
#pragma once

#include <cstdint>
#include <string>

#include "parcelrep/report_sink.h"

namespace cogo::parcelrep {

class report_router : public report_sink {
  public:
    // Sets the output switches PRN and FILE of the console library.
    report_router(std::int16_t prn, std::int16_t file);

    // "\nOutput file name: ", one line from standard input, the file opened for writing;
    // on failure "\nCouldn't open file <name> for writing." and FILE becomes 0.
    void open_report_file();

    // The printer check in its console form; returns the last status read.
    int check_printer();

    // output_line.
    void line(const std::string& text) override;

    // Report file and printer stream flushed and closed.
    void close();

    std::int16_t prn() const;
    std::int16_t file() const;
};

}  // namespace cogo::parcelrep
