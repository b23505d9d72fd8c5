#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/break_signal.h"
#include "platform/console_output.h"
#include "platform/output_state.h"
#include "platform/waiting_io.h"
#include "platform/win32/file_replace.h"
#include "platform/win32/windows_text.h"

namespace cogo::platform {
namespace {

// Seconds from 1601 (the start of Windows' file times) to 1970.
constexpr long long kUnixEpochIn1601 = 11644473600LL;

// The attributes a replacement keeps of the file it replaces.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

HANDLE handle_of(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

// A device (NUL, a printer port, a console) at the path: it is written in place.
bool is_stream(const std::wstring& path) {
    HANDLE h = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD type = ::GetFileType(h);
    ::CloseHandle(h);
    return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

// The C library's descriptor for a handle of ours, so that the shared code writes to it.
int descriptor_of(HANDLE h) {
    int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_BINARY | _O_WRONLY);
    if (fd < 0) ::CloseHandle(h);
    return fd;
}

}  // namespace

bool output_file::state::write_bytes(const char* data, std::size_t size) {
    if (!write_waiting(fd, data, size)) {
        fail(output_failure::write_failed, std::strerror(errno));
        return false;
    }
    written += static_cast<long long>(size);
    return true;
}

void output_file::state::close_file() {
    if (fd < 0) return;
    if (::_close(fd) != 0) fail(output_failure::write_failed, win32::error_text(ERROR_WRITE_FAULT));
    fd = -1;
}

void remove_path_now(const char* path) {
    wchar_t wide_path[32768];
    if (win32::wide_path_into(path, wide_path, 32768)) ::DeleteFileW(wide_path);
}

output_file output_file::open(const std::string& host_path, const output_options& options) {
    prepare_for_outputs();
    output_file out;
    out.s_ = std::make_unique<state>(host_path, options);
    state& s = *out.s_;
    auto fail = [&s](output_failure why, DWORD error) { s.fail(why, win32::error_text(error)); };
    if (host_path.empty()) {
        fail(output_failure::cannot_open, ERROR_FILE_NOT_FOUND);
        return out;
    }
    const std::wstring target = win32::wide_path(host_path);
    DWORD attributes = ::GetFileAttributesW(target.c_str());
    bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        fail(output_failure::cannot_open, ERROR_DIRECTORY);
        return out;
    }
    if (is_stream(target)) {
        HANDLE h = ::CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            fail(output_failure::cannot_open, ::GetLastError());
        else
            s.fd = descriptor_of(h);
        return out;
    }
    if (exists && (is_declared_input(host_path) ||
                   (!options.may_be_protected && is_protected_file(host_path)))) {
        fail(output_failure::is_input, ERROR_FILE_EXISTS);
        return out;
    }

    std::string dir = directory_of(host_path);
    std::string base = base_name_of(host_path);
    if (base.size() > kNameMax) {  // the rename would fail at the end; say so now
        fail(output_failure::cannot_open, ERROR_FILENAME_EXCED_RANGE);
        return out;
    }
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = temporary_name(dir, base, ::GetCurrentProcessId());
        s.slot = register_temporary(candidate);
        // Shared for deleting, so that the emergency cleanup removes it while it is open.
        HANDLE h = ::CreateFileW(win32::wide_path(candidate).c_str(), GENERIC_WRITE | DELETE,
                                 FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            s.fd = descriptor_of(h);
            s.temporary = candidate;
            break;
        }
        error = ::GetLastError();
        release_slot(s.slot);
        s.slot = -1;
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    if (s.fd < 0) fail(output_failure::cannot_open, error);
    return out;
}

bool output_file::commit() {
    if (!is_open()) return false;
    state& s = *s_;
    s.flush_buffer();
    auto fail = [&s](DWORD error) {
        s.fail(output_failure::write_failed, win32::error_text(error));
    };
    if (s.temporary.empty()) return s.finish_stream();  // what was written stands
    HANDLE h = handle_of(s.fd);
    if (!s.failed)
        if (DWORD error = win32::flush_to_disk(h)) fail(error);
    if (s.options.modified) {
        ULARGE_INTEGER ticks;
        ticks.QuadPart =
            static_cast<ULONGLONG>(s.options.modified->first + kUnixEpochIn1601) * 10000000ULL +
            static_cast<ULONGLONG>(s.options.modified->second / 100);
        FILETIME when{ticks.LowPart, ticks.HighPart};
        ::SetFileTime(h, nullptr, nullptr, &when);
    }
    // Closed whatever happened: a file that failed must give its space back.
    s.close_file();
    const std::wstring target = win32::wide_path(s.target);
    const std::wstring temporary = win32::wide_path(s.temporary);
    DWORD earlier = ::GetFileAttributesW(target.c_str());
    if (earlier != INVALID_FILE_ATTRIBUTES && (earlier & kKeptAttributes))
        ::SetFileAttributesW(temporary.c_str(), earlier & kKeptAttributes);
    if (!s.failed) {
        if (DWORD error = win32::replace_file(temporary, target)) {
            s.fail(output_failure::write_failed, win32::replace_failure_text(error, target));
            // The program's own message names the file; this says why it is not replaced.
            if (win32::is_held_by_another_program(error)) {
                std::string shown = s.target;
                std::replace(shown.begin(), shown.end(), '/', '\\');
                error_write(shown + ": " + win32::replace_failure_text(error, target) +
                            "; the earlier file is kept.\n");
            }
        }
    }
    return s.settle(!s.failed);
}

void remove_file(const std::string& host_path) {
    std::wstring path = win32::wide_path(host_path);
    DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        ::DeleteFileW(path.c_str());
}

}  // namespace cogo::platform
