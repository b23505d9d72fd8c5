#include "parcelrep/report_router.h"

#include <unistd.h>

#include <cstdio>

#include "console/report_output.h"
#include "platform/printer_port.h"

namespace cogo::parcelrep {
namespace {
// A large report goes to a file or pipe in large pieces.
constexpr std::size_t kStreamBuffer = 1 << 16;
}  // namespace

report_router::report_router(std::int16_t prn, std::int16_t file) {
    output.SCRN = 1;  // the report always goes to the console
    output.PRN = prn;
    output.FILE = file;
    // A terminal keeps its line buffering (and every key read flushes the console).
    if (!::isatty(STDOUT_FILENO)) std::setvbuf(stdout, nullptr, _IOFBF, kStreamBuffer);
}

void report_router::open_report_file() {
    if (open_report_file_console() && output.report_file) {
        std::setvbuf(output.report_file, nullptr, _IOFBF, kStreamBuffer);
    }
}

int report_router::check_printer() { return check_printer_console(); }

void report_router::line(const std::string& text) { output_line(text); }

void report_router::close() {
    close_report_file();
    platform::printer_close();
}

std::int16_t report_router::prn() const { return output.PRN; }
std::int16_t report_router::file() const { return output.FILE; }

}  // namespace cogo::parcelrep
