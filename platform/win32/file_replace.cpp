#include "platform/win32/file_replace.h"

#include "platform/break_signal.h"
#include "platform/win32/break_event.h"
#include "platform/win32/windows_text.h"

namespace cogo::platform::win32 {
namespace {

constexpr int kTries = 20;
constexpr DWORD kPauseMs = 50;

}  // namespace

bool is_held_by_another_program(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_ACCESS_DENIED || error == ERROR_USER_MAPPED_FILE;
}

DWORD replace_file(const std::wstring& temporary, const std::wstring& target) {
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (::MoveFileExW(temporary.c_str(), target.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return ERROR_SUCCESS;
        error = ::GetLastError();
        // A read-only target stays read-only however long one waits.
        DWORD attributes = ::GetFileAttributesW(target.c_str());
        bool read_only =
            attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
        if (!is_held_by_another_program(error) || read_only) break;
        if (wait_for_break(kPauseMs)) poll_break();
    }
    return error;
}

std::string replace_failure_text(DWORD error, const std::wstring& target) {
    DWORD attributes = ::GetFileAttributesW(target.c_str());
    bool read_only =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    if (error == ERROR_ACCESS_DENIED && !read_only) error = ERROR_SHARING_VIOLATION;
    return error_text(error);
}

DWORD flush_to_disk(HANDLE file) {
    if (::FlushFileBuffers(file)) return ERROR_SUCCESS;
    DWORD error = ::GetLastError();
    // A device or pipe has nothing to flush.
    return error == ERROR_INVALID_HANDLE || error == ERROR_INVALID_FUNCTION ? ERROR_SUCCESS : error;
}

}  // namespace cogo::platform::win32
