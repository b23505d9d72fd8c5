#include "platform/break_signal.h"

#include <signal.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/console_output.h"

namespace cogo::platform {
namespace {

volatile std::sig_atomic_t break_seen = 0;
volatile std::sig_atomic_t break_from = SIGINT;
break_action armed_action = nullptr;
bool acting = false;

constexpr int kMaxCleanups = 4;
emergency_cleanup cleanups[kMaxCleanups] = {};
volatile std::sig_atomic_t cleanup_count = 0;
bool emergency_installed = false;

// The signals that end a run from outside: a break with an armed action, else the end.
constexpr int kBreakSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kFatalSignals[] = {SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void run_cleanups() {
    for (int i = 0; i < cleanup_count; ++i) cleanups[i]();
}

extern "C" void on_break_signal(int sig) {
    break_seen = 1;
    break_from = sig;
}

extern "C" void on_ending_signal(int sig) {
    run_cleanups();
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
    armed_action = action;
    ignore_broken_pipes();
    for (int sig : kBreakSignals) install(sig, on_break_signal);
    install_emergency_handlers();
}

bool break_armed() { return armed_action != nullptr; }

bool break_pending() { return break_seen != 0; }

int break_signal() { return break_from; }

bool break_acting() { return acting; }

void poll_break() {
    if (!break_seen || !armed_action || acting) return;
    acting = true;
    armed_action();
}

void raise_break() {
    if (!break_seen) break_from = SIGINT;
    break_seen = 1;
    if (armed_action && !acting) {
        acting = true;
        armed_action();
    }
    std::fflush(nullptr);
    console_flush();
    die_by_signal(break_from);
}

void die_by_signal(int sig) {
    run_cleanups();
    ::signal(sig, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(sig);
    std::_Exit(128 + sig);  // not reached: the signal ends the process
}

void add_emergency_cleanup(emergency_cleanup cleanup) {
    for (int i = 0; i < cleanup_count; ++i)
        if (cleanups[i] == cleanup) return;
    if (cleanup_count < kMaxCleanups) {
        cleanups[cleanup_count] = cleanup;
        cleanup_count = cleanup_count + 1;
    }
    install_emergency_handlers();
}

void install_emergency_handlers() {
    if (emergency_installed) return;
    emergency_installed = true;
    ignore_broken_pipes();
    for (int sig : kFatalSignals) install(sig, on_ending_signal);
    if (!armed_action)
        for (int sig : kBreakSignals) install(sig, on_ending_signal);
}

void ignore_broken_pipes() { ::signal(SIGPIPE, SIG_IGN); }

}  // namespace cogo::platform
