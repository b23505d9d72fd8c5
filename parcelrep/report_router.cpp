#include "parcelrep/report_router.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "common/c_format.h"
#include "parcelrep/console_port.h"
#include "platform/break_signal.h"
#include "platform/line_input.h"

namespace cogo::parcelrep {

namespace {
constexpr std::size_t kStreamBuffer = 1 << 16;
}  // namespace

report_router::report_router(std::int16_t prn, std::int16_t file) : prn_(prn), file_(file) {
    // A terminal keeps its line buffering; a file or pipe gets a large buffer.
    if (!::isatty(STDOUT_FILENO)) std::setvbuf(stdout, nullptr, _IOFBF, kStreamBuffer);
}

report_router::~report_router() { close(); }

void report_router::write_console(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void report_router::open_report_file() {
    write_console("\nOutput file name: ");
    // Read a little past the buffer so that a name too long for it is recognised.
    std::string name = platform::read_console_line(kMaxReportFileName + 1);
    if (name.size() <= kMaxReportFileName && name.find('\0') == std::string::npos) {
        report_file_ = std::fopen(name.c_str(), "w");
        if (report_file_) std::setvbuf(report_file_, nullptr, _IOFBF, kStreamBuffer);
    }
    if (!report_file_) {
        write_console(c_format("\nCouldn't open file <%s> for writing.", name.c_str()));
        file_ = 0;
    }
}

int report_router::check_printer() {
    int status = 0;
    for (;;) {
        platform::poll_break();
        status = port::printer_status();
        if (status == kPrinterBusy) {
            while (status == kPrinterBusy) {
                platform::poll_break();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                status = port::printer_status();
            }
            if (status == kPrinterReady) return status;
            continue;
        }
        if (status == kPrinterReady) return status;
        const char* problem = status == kPrinterOffLine      ? "Printer is OFF-LINE."
                              : status == kPrinterOutOfPaper ? "Printer is out of paper."
                                                             : nullptr;
        if (!problem) {
            write_console("Printer NOT FOUND.  Proceeding without Printer option.");
            prn_ = 0;
            return status;
        }
        write_console(c_format("%s  RESET or press [x] to skip printer.", problem));
        int key = port::read_key();
        if (key == 'X' || key == 'x') {
            prn_ = 0;
            return status;
        }
    }
}

namespace {
// "\n%s": the line break comes before the text.
void write_framed(std::FILE* stream, const std::string& text) {
    std::putc('\n', stream);
    std::fwrite(text.data(), 1, text.size(), stream);
}
}  // namespace

void report_router::line(const std::string& text) {
    write_framed(stdout, text);
    if (file_ == 1 && report_file_) write_framed(report_file_, text);
    if (prn_ == 1 && check_printer() == kPrinterReady) port::printer_write("\n" + text);
    if (++page_line_ == 25) {
        write_console("\n-- More --");
        port::read_key();
        page_line_ = 1;
    }
}

void report_router::close() {
    if (report_file_) {
        std::fclose(report_file_);
        report_file_ = nullptr;
    }
    port::printer_close();
}

}  // namespace cogo::parcelrep
