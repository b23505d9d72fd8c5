// The terminal the programs run on: the key mode of standard input and the full-screen
// display on standard output, and putting both back as they were on every way out
// (normal end, the abort sequence, a fatal signal). A window that a program leaves on the
// screen at its end stays visible; the cursor then goes below it.
#pragma once

#include <cstdint>

namespace cogo::platform {

// Standard input in key mode, when it is a terminal: no echo, no line buffering, CR kept
// as CR, Ctrl-C still raises the break, Ctrl-Z and Ctrl-\ are plain keys. No-op otherwise.
void enter_key_mode();
// Back to the mode the program found (for a caller that reads whole lines again).
void leave_key_mode();
bool in_key_mode();
// The terminal's erase character (usually 7Fh); 7Fh when standard input is no terminal.
std::uint8_t terminal_erase_char();

// Whether standard output is a terminal that shows video memory.
bool display_on_terminal();
// Takes standard output into use as the display (when it is a terminal).
void display_begin();
// Draws what changed since the last call.
void display_present();
// "cls" on the terminal: cleared, and known to be blank.
void display_clear();

// Installs the restore for every way out (the restore hook of terminal_hooks.h, the exit
// processing and the fatal signals). Called by enter_key_mode and display_begin.
void install_terminal_restore();

// Puts everything back; safe to repeat.
void restore_terminal_session();

// Set by a window-size change; the key wait redraws the screen when it sees it.
bool take_resize_flag();

}  // namespace cogo::platform
