// Starting a program on Windows as the POSIX build execs it: the words of a command line
// quoted so that the program's C library splits them back as they were, and the standard
// handles it gets and no other. Inside platform/win32/ only.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace cogo::platform::win32 {

// The command line of `words`, each quoted where it needs it (blanks, quotes, empty).
std::wstring command_line_of(const std::vector<std::string>& words);

// Starts the program named by words[0] (looked up as CreateProcessW does: its folder, the
// current one, the system's, PATH; ".exe" added) with these standard handles, which it
// alone inherits. The process handle, or null when it cannot be started (GetLastError
// says why).
HANDLE start_child(const std::vector<std::string>& words, HANDLE input, HANDLE output,
                   HANDLE error);

}  // namespace cogo::platform::win32
