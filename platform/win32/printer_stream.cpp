#include "platform/printer_stream.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "platform/printer_port.h"
#include "platform/win32/child_process.h"
#include "platform/win32/windows_text.h"

namespace cogo::platform {

// Text mode: each LF goes to the printer as CR LF, as a printer on Windows expects.
std::FILE* open_printer_file(const char* path) {
    int fd =
        ::_wopen(win32::wide_path(path).c_str(),
                 _O_WRONLY | _O_APPEND | _O_CREAT | _O_TEXT | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (fd < 0) return nullptr;
    std::FILE* stream = ::_fdopen(fd, "a");
    if (!stream) ::_close(fd);
    return stream;
}

std::FILE* start_spooler(std::string_view command, std::intptr_t& child) {
    SECURITY_ATTRIBUTES plain{sizeof plain, nullptr, FALSE};
    HANDLE read_end, write_end;
    if (!::CreatePipe(&read_end, &write_end, &plain, 0)) return nullptr;
    HANDLE discard = ::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   &plain, OPEN_EXISTING, 0, nullptr);
    HANDLE process = win32::start_child(split_command(command), read_end, discard,
                                        ::GetStdHandle(STD_ERROR_HANDLE));
    ::CloseHandle(read_end);
    if (discard != INVALID_HANDLE_VALUE) ::CloseHandle(discard);
    if (!process) {
        ::CloseHandle(write_end);
        return nullptr;
    }
    int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(write_end), _O_WRONLY | _O_TEXT);
    std::FILE* stream = fd < 0 ? nullptr : ::_fdopen(fd, "w");
    if (!stream) {
        if (fd >= 0)
            ::_close(fd);
        else
            ::CloseHandle(write_end);
        ::WaitForSingleObject(process, INFINITE);
        ::CloseHandle(process);
        return nullptr;
    }
    child = reinterpret_cast<std::intptr_t>(process);
    return stream;
}

void wait_for_spooler(std::intptr_t child) {
    HANDLE process = reinterpret_cast<HANDLE>(child);
    ::WaitForSingleObject(process, INFINITE);
    ::CloseHandle(process);
}

void wait_between_status_reads() { ::SwitchToThread(); }

}  // namespace cogo::platform
