#include "platform/process.h"

#include <windows.h>

#include "platform/win32/child_process.h"

namespace cogo::platform {
namespace {

// While the child runs, Ctrl-C and Ctrl-Break reach it through the console they share;
// this run waits on for its exit code instead of ending first.
BOOL WINAPI leave_to_child(DWORD event) {
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? TRUE : FALSE;
}

}  // namespace

int run_program(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    ::SetConsoleCtrlHandler(leave_to_child, TRUE);
    HANDLE child =
        win32::start_child(words, ::GetStdHandle(STD_INPUT_HANDLE),
                           ::GetStdHandle(STD_OUTPUT_HANDLE), ::GetStdHandle(STD_ERROR_HANDLE));
    DWORD code;
    if (!child) {
        DWORD error = ::GetLastError();
        code = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 127 : 126;
    } else {
        ::WaitForSingleObject(child, INFINITE);
        if (!::GetExitCodeProcess(child, &code)) code = 126;
        ::CloseHandle(child);
    }
    ::SetConsoleCtrlHandler(leave_to_child, FALSE);
    return static_cast<int>(code);
}

}  // namespace cogo::platform
