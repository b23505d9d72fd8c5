// Ctrl-C (the break). The signal handler only records that a break happened; the
// program acts on it at its safe points: key and line reads, and the loops that read or
// write files line by line call poll_break(), which runs the armed break action (the
// program's abort sequence). Before anything is armed the platform's default applies.
#pragma once

namespace cogo::platform {

using break_action = void (*)();

// Installs the SIGINT handler and arms `action`, which must not return.
void arm_break(break_action action);

bool break_armed();
bool break_pending();

// Runs the armed action when a break was recorded; returns otherwise.
void poll_break();

// A break that did not come from the keyboard (the end of a scripted key stream): runs
// the armed action, or without one ends the process as the default break handling does.
[[noreturn]] void raise_break();

}  // namespace cogo::platform
