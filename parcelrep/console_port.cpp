/*
 * Reads single keys from standard input, gives a printer status byte and writes to the printer.
 * Status and writing share one printer stream, opened when first asked for. A status list named in
 * the environment takes the place of that stream for the status, but not for writing.
 */
#include "parcelrep/console_port.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/break_signal.h"

namespace cogo::parcelrep::port {
namespace {

std::FILE* printer = nullptr;
// Decides how the stream is closed: one from popen needs pclose, which also waits for the command
// to end.
bool printer_is_pipe = false;
// Set by the first attempt and not cleared, so a failed open is not repeated and a closed printer
// is not opened again.
bool printer_tried = false;

bool open_printer() {
    if (printer_tried) return printer != nullptr;
    printer_tried = true;
    const char* target = std::getenv("COGO_PRINTER");
    if (!target || !*target) return false;
    if (target[0] == '|') {
        // The user's own print command, named in the environment (e.g. "|lp").
        std::fflush(nullptr);
        printer = ::popen(target + 1, "w");
        printer_is_pipe = printer != nullptr;
    } else {
        printer = std::fopen(target, "a");
    }
    return printer != nullptr;
}

struct status_script {
    bool loaded = false;
    bool present = false;
    std::vector<int> values;
    std::size_t next = 0;
};
status_script script;

void load_script() {
    if (script.loaded) return;
    script.loaded = true;
    const char* path = std::getenv("COGO_PRINTER_STATUS");
    if (!path || !*path) return;
    // Set before the file is read, so a file that is missing or empty gives status 00h instead of
    // asking the printer.
    script.present = true;
    std::ifstream in(path);
    std::string word;
    while (in >> word) {
        char* end = nullptr;
        unsigned long v = std::strtoul(word.c_str(), &end, 16);
        // Words that do not start with a hexadecimal number are skipped, and only the low byte is
        // kept: 190 counts as 90h.
        if (end != word.c_str()) script.values.push_back(static_cast<int>(v & 0xFF));
    }
}

}  // namespace

int read_key() {
    std::fflush(stdout);
    platform::poll_break();
    termios saved{};
    bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    // With these two values the read waits, without a time limit, until one byte is there.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (terminal) ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    unsigned char c = 0;
    ssize_t got;
    for (;;) {
        got = ::read(STDIN_FILENO, &c, 1);
        if (got < 0 && errno == EINTR) {
            // A break arrived while waiting: the terminal is put back before acting on it.
            if (terminal) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
            platform::poll_break();
            if (terminal) ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
            continue;
        }
        break;
    }
    if (terminal) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    if (got <= 0) platform::raise_break();
    // The byte is unsigned, so keys from 80h up come back as 128 to 255 and not as negative
    // numbers.
    return c == '\n' ? 0x0D : c;
}

int printer_status() {
    load_script();
    if (script.present) {
        if (script.values.empty()) return 0x00;
        int v = script.values[script.next];
        // Stops at the last value: a list of 90 and 00 gives 90h once and then 00h on each later
        // call.
        if (script.next + 1 < script.values.size()) ++script.next;
        return v;
    }
    return open_printer() ? 0x90 : 0x00;
}

bool printer_write(const std::string& text) {
    if (!open_printer()) return false;
    return std::fwrite(text.data(), 1, text.size(), printer) == text.size();
}

void printer_close() {
    if (!printer) return;
    if (printer_is_pipe) {
        ::pclose(printer);
    } else {
        std::fclose(printer);
    }
    printer = nullptr;
}

}  // namespace cogo::parcelrep::port
