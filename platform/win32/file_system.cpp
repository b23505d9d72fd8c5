#include "platform/file_system.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/break_signal.h"
#include "platform/output_state.h"
#include "platform/win32/file_replace.h"
#include "platform/win32/windows_text.h"

namespace cogo::platform {
namespace {

entry_kind kind_of_attributes(DWORD attributes) {
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return entry_kind::link;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return entry_kind::directory;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return entry_kind::other;
    return entry_kind::regular;
}

// A handle for asking about a file (no access to its bytes, every sharing allowed).
struct query_handle {
    HANDLE h;
    explicit query_handle(const std::string& path, DWORD access = 0)
        : h(::CreateFileW(win32::wide_path(path).c_str(), access,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)) {}
    ~query_handle() {
        if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    }
    bool ok() const { return h != INVALID_HANDLE_VALUE; }
};

bool read_some(HANDLE h, char* buffer, DWORD size, DWORD& got) {
    got = 0;
    if (::ReadFile(h, buffer, size, &got, nullptr)) return true;
    return ::GetLastError() == ERROR_HANDLE_EOF;
}

// The installer's copy is the system's: bytes, attributes and times. A break ends it.
DWORD CALLBACK copy_progress(LARGE_INTEGER, LARGE_INTEGER, LARGE_INTEGER, LARGE_INTEGER, DWORD,
                             DWORD, HANDLE, HANDLE, LPVOID) {
    return break_pending() ? PROGRESS_CANCEL : PROGRESS_CONTINUE;
}

// The copy's bytes on the disk before it replaces anything; a read-only copy is flushed
// with its attribute lifted for the while.
DWORD flush_copy(const std::wstring& path, DWORD attributes) {
    bool read_only = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    if (read_only) ::SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD error = h == INVALID_HANDLE_VALUE ? ::GetLastError() : win32::flush_to_disk(h);
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    if (read_only) ::SetFileAttributesW(path.c_str(), attributes);
    return error;
}

}  // namespace

entry_kind kind_of(const std::string& host_path, bool follow_links) {
    DWORD attributes = ::GetFileAttributesW(win32::wide_path(host_path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return entry_kind::missing;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) && follow_links) {
        query_handle target(host_path);
        BY_HANDLE_FILE_INFORMATION info;
        if (!target.ok() || !::GetFileInformationByHandle(target.h, &info))
            return entry_kind::missing;
        attributes = info.dwFileAttributes & ~FILE_ATTRIBUTE_REPARSE_POINT;
    }
    return kind_of_attributes(attributes);
}

std::vector<directory_entry> list_directory(const std::string& host_dir) {
    std::vector<directory_entry> entries;
    WIN32_FIND_DATAW found;
    HANDLE find = ::FindFirstFileW(win32::wide_path(host_dir + "/*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return entries;
    do {
        std::string name = win32::narrow(found.cFileName);
        if (name == "." || name == "..") continue;
        entries.push_back({name, kind_of_attributes(found.dwFileAttributes)});
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    std::sort(entries.begin(), entries.end(),
              [](const directory_entry& a, const directory_entry& b) { return a.name < b.name; });
    return entries;
}

std::string make_directory(const std::string& host_path) {
    if (::CreateDirectoryW(win32::wide_path(host_path).c_str(), nullptr)) return {};
    DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS) {
        if (kind_of(host_path, true) == entry_kind::directory) return {};
        error = ERROR_DIRECTORY;
    }
    return win32::error_text(error);
}

bool same_file(const std::string& a, const std::string& b) {
    query_handle ha(a), hb(b);
    BY_HANDLE_FILE_INFORMATION ia, ib;
    return ha.ok() && hb.ok() && ::GetFileInformationByHandle(ha.h, &ia) &&
           ::GetFileInformationByHandle(hb.h, &ib) &&
           ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
           ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

bool same_contents(const std::string& a, const std::string& b) {
    query_handle fa(a, GENERIC_READ), fb(b, GENERIC_READ);
    if (!fa.ok() || !fb.ok()) return false;
    std::vector<char> ba(1 << 16), bb(1 << 16);
    for (;;) {
        DWORD na, nb;
        if (!read_some(fa.h, ba.data(), static_cast<DWORD>(ba.size()), na)) return false;
        DWORD got = 0;
        while (got < na) {
            if (!read_some(fb.h, bb.data() + got, na - got, nb) || nb == 0) return false;
            got += nb;
        }
        if (std::equal(ba.begin(), ba.begin() + na, bb.begin()) == false) return false;
        if (na == 0) return read_some(fb.h, bb.data(), 1, nb) && nb == 0;
    }
}

std::string copy_file(const std::string& source, const std::string& target) {
    const std::wstring from = win32::wide_path(source);
    DWORD attributes = ::GetFileAttributesW(from.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return win32::error_text(::GetLastError());
    if (kind_of_attributes(attributes) != entry_kind::regular) return "not a plain file";
    if (same_file(source, target)) return "cannot be copied onto itself";
    std::string base = base_name_of(target);
    if (base.size() > kNameMax) return win32::error_text(ERROR_FILENAME_EXCED_RANGE);

    prepare_for_outputs();
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temporary = temporary_name(directory_of(target), base, ::GetCurrentProcessId());
        int slot = register_temporary(temporary);
        const std::wstring copy = win32::wide_path(temporary);
        BOOL cancel = FALSE;
        if (::CopyFileExW(from.c_str(), copy.c_str(), copy_progress, nullptr, &cancel,
                          COPY_FILE_FAIL_IF_EXISTS)) {
            const std::wstring to = win32::wide_path(target);
            std::string failure;
            if (DWORD error = flush_copy(copy, ::GetFileAttributesW(copy.c_str())))
                failure = win32::error_text(error);
            else if (DWORD error = win32::replace_file(copy, to))
                failure = win32::replace_failure_text(error, to);
            if (!failure.empty()) remove_path_now(temporary.c_str());
            release_slot(slot);
            poll_break();  // a break during the copy: the abort path, the earlier file kept
            return failure;
        }
        error = ::GetLastError();
        bool taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
        if (!taken) remove_path_now(temporary.c_str());  // not another's file of that name
        release_slot(slot);
        poll_break();
        if (!taken) break;
    }
    return win32::error_text(error);
}

}  // namespace cogo::platform
