#include "platform/terminal_hooks.h"

#include <unistd.h>

#include <cstdio>

#include "platform/console_output.h"

namespace cogo::platform {
namespace {
terminal_hook clear_hook = nullptr;
terminal_hook restore_hook = nullptr;
bool window_up = false;
}  // namespace

void set_window_shown(bool shown) { window_up = shown; }
bool window_shown() { return window_up; }

void set_clear_screen_hook(terminal_hook hook) { clear_hook = hook; }
void set_restore_terminal_hook(terminal_hook hook) { restore_hook = hook; }

void clear_screen() {
    if (clear_hook) {
        clear_hook();
        return;
    }
    if (stdout_is_terminal()) {
        console_write("\x1b[H\x1b[2J");
    }
}

void restore_terminal() {
    if (restore_hook) restore_hook();
}

bool stdin_is_terminal() {
    static const bool terminal = ::isatty(STDIN_FILENO) == 1;
    return terminal;
}

bool stdout_is_terminal() {
    static const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    return terminal;
}

bool stderr_is_terminal() {
    static const bool terminal = ::isatty(STDERR_FILENO) == 1;
    return terminal;
}

}  // namespace cogo::platform
