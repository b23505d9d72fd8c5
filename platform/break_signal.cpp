#include "platform/break_signal.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace cogo::platform {
namespace {
volatile std::sig_atomic_t break_seen = 0;
break_action armed_action = nullptr;

extern "C" void on_sigint(int) { break_seen = 1; }
}  // namespace

void arm_break(break_action action) {
    armed_action = action;
    struct sigaction sa {};
    sa.sa_handler = on_sigint;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: a blocked read returns so the break is seen at once
    sigaction(SIGINT, &sa, nullptr);
}

bool break_armed() { return armed_action != nullptr; }

bool break_pending() { return break_seen != 0; }

void poll_break() {
    if (break_seen && armed_action) armed_action();
}

void raise_break() {
    break_seen = 1;
    if (armed_action) armed_action();
    std::fflush(nullptr);
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
    std::_Exit(130);  // not reached: SIGINT ends the process
}

}  // namespace cogo::platform
