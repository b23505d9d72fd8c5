#include "platform/line_input.h"

#include <cstdio>

#include "platform/break_signal.h"
#include "platform/console_output.h"
#include "platform/terminal_hooks.h"
#include "platform/waiting_io.h"

namespace cogo::platform {

std::string read_console_line(std::size_t max_chars) {
    console_flush();
    std::string line;
    bool any_byte = false;
    for (;;) {
        poll_break();
        unsigned char c;
        int got = read_stdin_byte(c);
        if (got < 0) continue;
        if (got == 0) {
            if (!any_byte) raise_break();
            break;
        }
        any_byte = true;
        if (c == '\n') break;
        if (line.size() < max_chars) line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

namespace {

constexpr int kCtrlC = 0x03;
constexpr int kEnter = 0x0D;

}  // namespace

int read_key_with_echo() {
    console_flush();
    int key = read_stdin_key_unechoed();
    if (key < 0 || key == kCtrlC) raise_break();
    if (key == '\n' || key == kEnter) key = kEnter;
    console_write(std::string(1, static_cast<char>(key)));
    console_flush();
    return key;
}

}  // namespace cogo::platform
