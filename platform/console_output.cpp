#include "platform/console_output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/break_signal.h"
#include "platform/host.h"
#include "platform/terminal_hooks.h"
#include "platform/waiting_io.h"

namespace cogo::platform {
namespace {

constexpr std::size_t kPiece = 1 << 16;
std::string held;
bool gone = false;  // standard output failed: nothing more is written

// The reader went away or the output failed: nothing more can reach it. Within the abort
// sequence that is all; otherwise the run ends as a hang-up does.
void output_gone() {
    gone = true;
    held.clear();
    if (!break_acting()) raise_break();
}

void write_out(std::string_view text) {
    if (!write_text_waiting(STDOUT_FILENO, text.data(), text.size())) output_gone();
}

bool is_control(unsigned char c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F); }

std::string visible(std::string_view text, bool terminal) {
    std::string out(text);
    if (terminal)
        for (char& c : out)
            if (is_control(static_cast<unsigned char>(c))) c = '?';
    return out;
}

}  // namespace

extern "C" void flush_at_exit() { console_flush(); }

namespace {

// Made ready before the first text: whether standard output is a terminal.
bool console_is_terminal() {
    static const bool terminal = [] {
        ignore_broken_pipes();
        prepare_console_output();
        std::atexit(flush_at_exit);
        return stdout_is_terminal();
    }();
    return terminal;
}

}  // namespace

void console_write(std::string_view text) {
    if (gone) return;
    const bool terminal = console_is_terminal();
    // What a program printed with the C library before reaching here comes first.
    flush_c_library_output();
    if (terminal) {
        write_out(text);
        return;
    }
    held.append(text);
    if (held.size() >= kPiece) console_flush();
}

void console_flush() {
    if (gone || held.empty()) return;
    // Written from a second buffer, so that a write that ends the run (a closed reader)
    // and flushes again finds nothing twice; both keep their room from flush to flush.
    static std::string pending;
    pending.swap(held);
    write_out(pending);
    pending.clear();
}

std::string console_visible(std::string_view text) { return visible(text, stdout_is_terminal()); }

void console_write_visible(std::string_view text, std::size_t own_bytes) {
    if (!console_is_terminal()) {
        console_write(text);
        return;
    }
    own_bytes = std::min(own_bytes, text.size());
    console_write(std::string(text.substr(0, own_bytes)) + visible(text.substr(own_bytes), true));
}

std::string error_visible(std::string_view text) { return visible(text, stderr_is_terminal()); }

namespace {
std::string held_errors;

void write_to_stderr(std::string_view text) {
    // Nothing more can be done for a message that standard error does not take.
    (void)write_text_waiting(STDERR_FILENO, text.data(), text.size());
}
}  // namespace

void error_write(std::string_view text) {
    if (window_shown() && stderr_is_terminal()) {
        held_errors.append(text);
        return;
    }
    write_to_stderr(text);
}

void release_held_errors() {
    if (held_errors.empty()) return;
    std::string text;
    text.swap(held_errors);
    write_to_stderr(text);
}

}  // namespace cogo::platform
