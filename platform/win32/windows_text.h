// Texts between the programs' narrow strings and Windows: paths and arguments in the
// system's ANSI code page as the C library hands them over, UTF-16 for the wide calls, and
// the system's words for an error. Inside platform/win32/ only.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace cogo::platform::win32 {

// A narrow text (the ANSI code page) as UTF-16, and back.
std::wstring wide(std::string_view text);
std::string narrow(std::wstring_view text);

// A host path for the wide calls, every '/' made '\\': Windows takes "\\acad" from the root
// of the current drive, where Wine would take "/acad" for a path of its POSIX host.
std::wstring wide_path(std::string_view path);

// The same into a fixed buffer without allocating (for the emergency cleanups); false when
// it does not fit.
bool wide_path_into(const char* path, wchar_t* out, int out_size);

// What an error code of the system means, in the words the programs show.
std::string error_text(DWORD error);

// errno for an error of the system, for callers that look at errno.
int errno_of(DWORD error);

}  // namespace cogo::platform::win32
