// The few things every program does to its terminal, whether or not it draws a screen.
// A program that owns a full-screen display installs hooks here so that clearing the
// screen also clears its video memory, and so that the terminal is restored (modes,
// cursor, colours) before any way out prints to it.
#pragma once

namespace cogo::platform {

using terminal_hook = void (*)();

void set_clear_screen_hook(terminal_hook hook);
void set_restore_terminal_hook(terminal_hook hook);

// What "cls" did: the installed hook, or, on a terminal, the standard clear sequence.
// Writes nothing when standard output is not a terminal.
void clear_screen();

// Puts the terminal back as the program found it (no-op without a hook). Safe to repeat.
void restore_terminal();

// Whether a full-screen window stands on the terminal now; kept by the display.
void set_window_shown(bool shown);
bool window_shown();

// Whether standard input / standard output is a terminal; asked of the system once a run.
bool stdin_is_terminal();
bool stdout_is_terminal();
bool stderr_is_terminal();

}  // namespace cogo::platform
