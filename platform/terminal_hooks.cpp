#include "platform/terminal_hooks.h"

#include <cstdio>

#include "platform/host.h"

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
    if (stdout_is_terminal()) clear_terminal();
}

void restore_terminal() {
    if (restore_hook) restore_hook();
}

bool stdin_is_terminal() {
    static const bool terminal = descriptor_is_terminal(0);
    return terminal;
}

bool stdout_is_terminal() {
    static const bool terminal = descriptor_is_terminal(1);
    return terminal;
}

bool stderr_is_terminal() {
    static const bool terminal = descriptor_is_terminal(2);
    return terminal;
}

}  // namespace cogo::platform
