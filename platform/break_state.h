// The record of a break and the emergency cleanups: what the break handling of every
// system shares (break_state.cpp). How a break arrives and how a process ends by one is the
// system's part (break_signal.cpp for POSIX signals, win32/break_signal.cpp for the Windows
// console's control events). Inside platform/ only.
#pragma once

#include "platform/break_signal.h"

namespace cogo::platform {

// Records a break that came by `signal`; safe in a signal handler and from another thread.
void record_break(int signal);

// Runs every registered emergency cleanup; safe in a signal handler.
void run_emergency_cleanups();

// The armed action (null when none); set by arm_break.
break_action armed_break_action();
void set_armed_break_action(break_action action);

}  // namespace cogo::platform
