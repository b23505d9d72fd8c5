// A complete temporary file put in the place of its target: Windows' rename over an
// existing file, written through to the disk. Inside platform/win32/ only.
#pragma once

#include <windows.h>

#include <string>

namespace cogo::platform::win32 {

// Moves `temporary` over `target` with MoveFileExW(MOVEFILE_REPLACE_EXISTING |
// MOVEFILE_WRITE_THROUGH). A target that another program holds open (a CAD system reading
// the last drawing file, a virus scanner) is tried again for about a second, a break ending
// the wait. ERROR_SUCCESS when done, otherwise the system's error; the temporary file is
// then still there.
DWORD replace_file(const std::wstring& temporary, const std::wstring& target);

// Whether an error says that another program holds the file.
bool is_held_by_another_program(DWORD error);

// What a failed replacement says: Windows refuses to rename over a file that another
// program holds open with "access denied", which is only that when the file is read-only.
std::string replace_failure_text(DWORD error, const std::wstring& target);

// Flushes an open file's bytes to the disk; ERROR_SUCCESS or the system's error.
DWORD flush_to_disk(HANDLE file);

}  // namespace cogo::platform::win32
