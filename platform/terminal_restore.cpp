// The key mode of standard input and the restore of the terminal on every way out, as
// every system does them; the system's calls are in terminal_system.h.
#include <atomic>
#include <cstdlib>

#include "platform/break_signal.h"
#include "platform/console_output.h"
#include "platform/terminal_hooks.h"
#include "platform/terminal_session.h"
#include "platform/terminal_system.h"

namespace cogo::platform {
namespace {

bool have_saved_mode = false;
std::atomic<int> key_mode{0};  // also looked at by the emergency cleanup
bool restore_installed = false;

// Also from the emergency cleanup: a fatal signal's handler, or on Windows the thread of a
// control event.
void restore_quickly() {
    leave_key_mode();
    restore_display_quickly();
}

extern "C" void restore_at_exit() { restore_terminal_session(); }

}  // namespace

bool input_mode_saved() { return have_saved_mode; }

void install_terminal_restore() {
    if (restore_installed) return;
    restore_installed = true;
    set_restore_terminal_hook(restore_terminal_session);
    std::atexit(restore_at_exit);
    // However the run ends, the terminal is itself again first.
    add_emergency_cleanup(restore_quickly);
}

void enter_key_mode() {
    if (key_mode || !stdin_is_terminal()) return;
    if (!have_saved_mode) {
        if (!save_input_mode()) return;
        have_saved_mode = true;
    }
    install_terminal_restore();
    if (set_key_input_mode()) key_mode = 1;
}

void leave_key_mode() {
    if (key_mode && have_saved_mode) put_back_input_mode();
    key_mode = 0;
}

bool in_key_mode() { return key_mode != 0; }

void restore_terminal_session() {
    leave_key_mode();
    if (display_on_terminal()) {
        display_present();  // the last state of the screen is what stays on the terminal
        console_flush();
        end_display();
        set_window_shown(false);
    }
    release_held_errors();  // below the window, now that it stays where it is
}

}  // namespace cogo::platform
