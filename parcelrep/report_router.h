// The routing of parcelrep's report: every line goes to the console (paged with
// "-- More --" after every 24 lines), to the report file when FILE is 1, and to the
// printer when PRN is 1 and the printer check says ready. Also the two console dialogues
// at start: the report file name and the printer check.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "parcelrep/report_output.h"

namespace cogo::parcelrep {

// Printer status values of the first parallel port that the check tells apart.
inline constexpr int kPrinterReady = 0x90;
inline constexpr int kPrinterBusy = 0x10;
inline constexpr int kPrinterOffLine = 0x18;
inline constexpr int kPrinterOutOfPaper = 0x38;

// A report file name is held in a 150-byte buffer: at most this many characters.
inline constexpr std::size_t kMaxReportFileName = 149;

class report_router : public report_output {
  public:
    report_router(std::int16_t prn, std::int16_t file);
    ~report_router() override;

    // "\nOutput file name: ", one line from standard input, the file opened for writing;
    // on failure "\nCouldn't open file <name> for writing." and FILE becomes 0.
    void open_report_file();

    // The printer check in its console form; returns the last status read, 90h when the
    // printer is ready now. May switch printing off.
    int check_printer();

    // output_line: one report line to every output that is on, then the paging.
    void line(const std::string& text) override;

    // Report file and printer flushed and closed.
    void close();

    std::int16_t prn() const { return prn_; }
    std::int16_t file() const { return file_; }

  private:
    void write_console(const std::string& text);

    std::int16_t prn_;
    std::int16_t file_;
    std::FILE* report_file_ = nullptr;
    std::int16_t page_line_ = 1;
};

}  // namespace cogo::parcelrep
