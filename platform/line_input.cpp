#include "platform/line_input.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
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

// One byte of standard input; -1 at its end.
int read_byte() {
    for (;;) {
        unsigned char c;
        int got = read_stdin_byte(c);
        if (got == 1) return c;
        if (got < 0) continue;
        return -1;
    }
}

// On a terminal: one key without Enter and without the terminal's own echo. Ctrl-C comes
// as its byte (the terminal's signal keys are off while waiting), so the terminal is
// always put back before the break ends the program.
int read_terminal_key() {
    termios saved;
    if (::tcgetattr(STDIN_FILENO, &saved) != 0) return read_byte();
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
    raw.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IXON));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    int key = read_byte();
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return key;
}

}  // namespace

int read_key_with_echo() {
    console_flush();
    bool terminal = stdin_is_terminal();
    int key = terminal ? read_terminal_key() : read_byte();
    if (key < 0 || key == kCtrlC) raise_break();
    if (key == '\n' || key == kEnter) key = kEnter;
    console_write(std::string(1, static_cast<char>(key)));
    console_flush();
    return key;
}

}  // namespace cogo::platform
