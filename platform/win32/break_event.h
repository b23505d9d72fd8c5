// The event that a break sets, so that a wait for a console, a pipe or a child ends at once
// when the console's control handler records a break (win32/break_signal.cpp). Inside
// platform/win32/ only.
#pragma once

#include <windows.h>

namespace cogo::platform::win32 {

// A manual-reset event, set from the moment a break is recorded.
HANDLE break_event();

// Waits up to `milliseconds` for the break; true when one is recorded.
bool wait_for_break(DWORD milliseconds);

}  // namespace cogo::platform::win32
