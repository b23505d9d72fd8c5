#include "platform/break_signal.h"

#include <signal.h>

#include <csignal>
#include <cstdlib>

#include "platform/break_state.h"

namespace cogo::platform {
namespace {

bool emergency_installed = false;

// The signals that end a run from outside: a break with an armed action, else the end.
constexpr int kBreakSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kFatalSignals[] = {SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

extern "C" void on_break_signal(int sig) { record_break(sig); }

extern "C" void on_ending_signal(int sig) {
    run_emergency_cleanups();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void install(int sig, void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    // No SA_RESTART: a wait in open, read or write returns, so the break is seen at once.
    sa.sa_flags = 0;
    ::sigaction(sig, &sa, nullptr);
}

}  // namespace

void arm_break(break_action action) {
    set_armed_break_action(action);
    ignore_broken_pipes();
    for (int sig : kBreakSignals) install(sig, on_break_signal);
    install_emergency_handlers();
}

void die_by_signal(int sig) {
    run_emergency_cleanups();
    ::signal(sig, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(sig);
    std::_Exit(128 + sig);  // not reached: the signal ends the process
}

void install_emergency_handlers() {
    if (emergency_installed) return;
    emergency_installed = true;
    ignore_broken_pipes();
    for (int sig : kFatalSignals) install(sig, on_ending_signal);
    if (!break_armed())
        for (int sig : kBreakSignals) install(sig, on_ending_signal);
}

void ignore_broken_pipes() { ::signal(SIGPIPE, SIG_IGN); }

}  // namespace cogo::platform
