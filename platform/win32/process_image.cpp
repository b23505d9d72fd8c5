#include "platform/process_image.h"

#include <windows.h>

#include "platform/win32/child_process.h"
#include "platform/win32/windows_text.h"

namespace cogo::platform {
namespace {

// While the child runs, Ctrl-C and Ctrl-Break reach it through the console they share;
// this run waits on for its exit code instead of ending first.
BOOL WINAPI leave_to_child(DWORD event) {
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? TRUE : FALSE;
}

}  // namespace

std::string own_program_file() {
    std::wstring path(32768, L'\0');
    DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size()) return {};
    path.resize(length);
    return win32::narrow(path);
}

bool is_runnable_file(const std::string& host_path) {
    DWORD attributes = ::GetFileAttributesW(win32::wide_path(host_path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Windows has no exec: the program runs as a child with this run's standard handles, and
// this run ends with the child's exit code (a Ctrl-C end included), which is what its caller
// sees of an exec.
std::string replace_process(const std::string& host_path, const std::vector<std::string>& args) {
    std::vector<std::string> words = args;
    if (words.empty()) words.push_back(host_path);
    words[0] = host_path;
    ::SetConsoleCtrlHandler(leave_to_child, TRUE);
    HANDLE child =
        win32::start_child(words, ::GetStdHandle(STD_INPUT_HANDLE),
                           ::GetStdHandle(STD_OUTPUT_HANDLE), ::GetStdHandle(STD_ERROR_HANDLE));
    if (!child) {
        DWORD error = ::GetLastError();
        ::SetConsoleCtrlHandler(leave_to_child, FALSE);
        return win32::error_text(error);
    }
    ::WaitForSingleObject(child, INFINITE);
    DWORD code = 0;
    if (!::GetExitCodeProcess(child, &code)) code = 127;
    ::CloseHandle(child);
    ::ExitProcess(code);
}

}  // namespace cogo::platform
