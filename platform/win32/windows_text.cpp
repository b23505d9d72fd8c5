#include "platform/win32/windows_text.h"

#include <cerrno>
#include <cstring>

namespace cogo::platform::win32 {

std::wstring wide(std::string_view text) {
    if (text.empty()) return {};
    int size = static_cast<int>(text.size());
    int n = ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, out.data(), n);
    return out;
}

std::string narrow(std::wstring_view text) {
    if (text.empty()) return {};
    int size = static_cast<int>(text.size());
    int n = ::WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text.data(), size, out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring wide_path(std::string_view path) {
    std::wstring out = wide(path);
    for (wchar_t& c : out)
        if (c == L'/') c = L'\\';
    return out;
}

bool wide_path_into(const char* path, wchar_t* out, int out_size) {
    if (::MultiByteToWideChar(CP_ACP, 0, path, -1, out, out_size) <= 0) return false;
    for (wchar_t* c = out; *c; ++c)
        if (*c == L'/') *c = L'\\';
    return true;
}

std::string error_text(DWORD error) {
    switch (error) {
        // The words a person needs when another program keeps the file.
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return "The file is in use by another program";
        case ERROR_ACCESS_DENIED:
            return "Access is denied (the file is read-only or in use by another program)";
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return std::strerror(ENOSPC);
        default:
            break;
    }
    return std::strerror(errno_of(error));
}

int errno_of(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH:
        case ERROR_INVALID_DRIVE:
        case ERROR_NOT_READY:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
            return EPIPE;
        case ERROR_OPERATION_ABORTED:
            return EINTR;
        default:
            return EIO;
    }
}

}  // namespace cogo::platform::win32
