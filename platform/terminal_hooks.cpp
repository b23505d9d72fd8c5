#include "platform/terminal_hooks.h"

#include <unistd.h>

#include <cstdio>

namespace cogo::platform {
namespace {
terminal_hook clear_hook = nullptr;
terminal_hook restore_hook = nullptr;
}  // namespace

void set_clear_screen_hook(terminal_hook hook) { clear_hook = hook; }
void set_restore_terminal_hook(terminal_hook hook) { restore_hook = hook; }

void clear_screen() {
    if (clear_hook) {
        clear_hook();
        return;
    }
    if (::isatty(STDOUT_FILENO)) {
        std::fputs("\x1b[H\x1b[2J", stdout);
        std::fflush(stdout);
    }
}

void restore_terminal() {
    if (restore_hook) restore_hook();
}

}  // namespace cogo::platform
