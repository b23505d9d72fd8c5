#include "platform/break_signal.h"

#include <windows.h>

#include <csignal>
#include <cstdlib>

#include "platform/break_state.h"
#include "platform/win32/break_event.h"

namespace cogo::platform {
namespace {

// What Windows itself ends a process with at Ctrl-C when it has no handler of its own.
constexpr UINT kControlCExit = 0xC000013A;

HANDLE main_thread = nullptr;
bool emergency_installed = false;
bool handler_installed = false;

// The control events of the console arrive in a thread of their own. Ctrl-C and Ctrl-Break
// are the break; closing the console window, logging off and shutting down end the run as
// a hang-up does on POSIX.
BOOL WINAPI on_console_event(DWORD event) {
    const bool key = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
    if (!break_armed()) {
        // The end, as a signal ends a POSIX process: the program stops where it is (a read
        // that the event ended must not go on as the end of the input), no temporary file
        // is left behind, and the exit code is Windows' own for Ctrl-C (Wine's default
        // handler would exit with 0).
        if (main_thread) ::SuspendThread(main_thread);
        die_by_signal(key ? SIGINT : SIGTERM);
    }
    record_break(key ? SIGINT : SIGTERM);
    ::SetEvent(win32::break_event());
    // A read or write that waits for a pipe or the console returns, and the main thread
    // takes the abort path at once.
    if (main_thread) ::CancelSynchronousIo(main_thread);
    if (key) return TRUE;
    // After a close the process has a few seconds: the abort sequence ends it meanwhile.
    // Should it not get there, no temporary file is left behind all the same.
    ::Sleep(4000);
    run_emergency_cleanups();
    return FALSE;
}

LONG WINAPI on_crash(EXCEPTION_POINTERS*) {
    run_emergency_cleanups();
    return EXCEPTION_CONTINUE_SEARCH;
}

extern "C" void on_abort(int) {
    run_emergency_cleanups();
    std::_Exit(3);
}

void install_console_handler() {
    if (handler_installed) return;
    handler_installed = true;
    ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(),
                      &main_thread, 0, FALSE, DUPLICATE_SAME_ACCESS);
    ::SetConsoleCtrlHandler(on_console_event, TRUE);
}

}  // namespace

namespace win32 {

HANDLE break_event() {
    static HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    return event;
}

bool wait_for_break(DWORD milliseconds) {
    if (break_pending()) return true;
    ::WaitForSingleObject(break_event(), milliseconds);
    return break_pending();
}

}  // namespace win32

void arm_break(break_action action) {
    set_armed_break_action(action);
    win32::break_event();
    install_console_handler();
    install_emergency_handlers();
}

void die_by_signal(int sig) {
    run_emergency_cleanups();
    // No signals end a process on Windows: a break ends it with the code Windows gives a
    // Ctrl-C, anything else as abort() does. At once, as a signal would: no exit handlers
    // run, which a stopped thread might hold the locks of.
    ::TerminateProcess(::GetCurrentProcess(),
                       sig == SIGINT || sig == SIGTERM || sig == SIGBREAK ? kControlCExit : 3);
    std::_Exit(3);  // not reached
}

void install_emergency_handlers() {
    if (emergency_installed) return;
    emergency_installed = true;
    ::SetUnhandledExceptionFilter(on_crash);
    std::signal(SIGABRT, on_abort);
    install_console_handler();
}

// A write to a pipe whose reader is gone fails on Windows; there is no signal to ignore.
void ignore_broken_pipes() {}

}  // namespace cogo::platform
