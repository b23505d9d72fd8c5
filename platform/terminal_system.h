// The system's part of the terminal session (terminal_session.cpp for POSIX,
// win32/terminal_session.cpp for Windows), which terminal_restore.cpp puts together with
// what every system does alike. Inside platform/ only.
#pragma once

namespace cogo::platform {

// Keeps the mode standard input has now; false when it has none (no terminal after all).
bool save_input_mode();
// Standard input in key mode; false when the system refuses it.
bool set_key_input_mode();
// Standard input back in the mode kept; safe in a signal handler.
void put_back_input_mode();
// Whether the mode of standard input was kept (terminal_restore.cpp).
bool input_mode_saved();

// The end of the display, after its last state is drawn: the terminal's settings put back
// and the cursor below a window left standing.
void end_display();
// The display's settings put back at once, from the emergency cleanup: only the calls
// that are safe there.
void restore_display_quickly();

}  // namespace cogo::platform
