#include "console/report_output.h"

#include "common/c_format.h"
#include "console/input.h"
#include "console/screen.h"
#include "platform/break_signal.h"
#include "platform/keyboard.h"
#include "platform/line_input.h"
#include "platform/printer_port.h"

namespace cogo {

output_switches output;
std::int16_t page_line = 1;

namespace {

// The name the open report file was opened with, for the message when writing it failed.
std::string report_file_name;

// Steps shared by both forms of the check. `say_not_found` shows the not-found text,
// `ask` shows the off-line or out-of-paper question and returns the key answered.
template <class NotFound, class Ask>
int run_printer_check(NotFound say_not_found, Ask ask) {
    for (;;) {
        int status = platform::printer_status();
        if (status == kPrinterBusy) {
            // Waited out without a message; Ctrl-C still ends the program.
            while ((status = platform::printer_status()) == kPrinterBusy) {
                platform::poll_break();
                platform::wait_between_status_reads();
            }
            if (status == kPrinterReady) return status;
            continue;
        }
        if (status == kPrinterReady) return status;
        if (status == kPrinterOffLine || status == kPrinterNoPaper) {
            const char* text =
                status == kPrinterOffLine ? kPrinterOffLineText : kPrinterNoPaperText;
            int key = ask(c_format(kPrinterResetFormat, text));
            if (key == 'X' || key == 'x') {
                output.PRN = 0;
                return status;
            }
            continue;
        }
        say_not_found();
        output.PRN = 0;
        return status;
    }
}

// A large report goes to its file in large pieces.
constexpr std::size_t kReportBuffer = 1 << 16;

void open_named_report_file(const std::string& name) {
    close_report_file();
    output.report_file = name.empty() ? nullptr : std::fopen(name.c_str(), "w");
    if (output.report_file) std::setvbuf(output.report_file, nullptr, _IOFBF, kReportBuffer);
    report_file_name = name;
}

void write_text(std::FILE* f, std::string_view text) {
    if (f) std::fwrite(text.data(), 1, text.size(), f);
}

}  // namespace

int check_printer() {
    return run_printer_check([] { show_message(kPrinterNotFound, 1); },
                             [](const std::string& text) { return show_message(text, 0); });
}

int check_printer_console() {
    return run_printer_check(
        [] {
            std::fputs(kPrinterNotFound, stdout);
            std::fflush(stdout);
        },
        [](const std::string& text) {
            std::fputs(text.c_str(), stdout);
            std::fflush(stdout);
            return static_cast<int>(platform::read_key());
        });
}

std::string ask_report_file_name(int field_attr) {
    put_text(5, 5, kOutputFilePrompt, attr_window);
    std::string name;
    read_field(5, 24, name, 30, field_attr);
    return name;
}

bool open_report_file(const std::string& name) {
    open_named_report_file(name);
    if (!output.report_file) {
        show_message(c_format(kCouldNotOpenFormat, name.c_str()), 1);
        output.FILE = 0;
        return false;
    }
    return true;
}

bool open_report_file_console() {
    std::fputs("\nOutput file name: ", stdout);
    std::fflush(stdout);
    std::string name = platform::read_console_line(149);
    open_named_report_file(name);
    if (!output.report_file) {
        std::fputs(c_format("\nCouldn't open file <%s> for writing.", name.c_str()).c_str(),
                   stdout);
        std::fflush(stdout);
        output.FILE = 0;
        return false;
    }
    return true;
}

void close_report_file() {
    if (!output.report_file) return;
    bool written = !std::ferror(output.report_file);
    written = std::fclose(output.report_file) == 0 && written;
    output.report_file = nullptr;
    // A report that did not reach its file (a full disk) must not pass for one that did.
    if (!written) std::fprintf(stderr, "\nCouldn't write file <%s>.\n", report_file_name.c_str());
}

void report_to_file(std::string_view text) {
    if (output.FILE == 1) write_text(output.report_file, text);
}

void report_to_printer(std::string_view text) {
    if (output.PRN == 1 && check_printer() == kPrinterReady) platform::printer_write(text);
}

void report_to_printer_console(std::string_view text) {
    if (output.PRN == 1 && check_printer_console() == kPrinterReady) platform::printer_write(text);
}

void output_line(std::string_view text) {
    std::string framed = "\n";
    framed.append(text);
    std::fwrite(framed.data(), 1, framed.size(), stdout);
    report_to_file(framed);
    report_to_printer_console(framed);
    if (++page_line >= 25) {
        std::fputs("\n-- More --", stdout);
        std::fflush(stdout);
        platform::read_key();
        page_line = 1;
    }
}

}  // namespace cogo
