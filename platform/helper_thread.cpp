#include "platform/helper_thread.h"

#include <pthread.h>
#include <signal.h>

#include <utility>

namespace cogo::platform {

std::thread start_helper_thread(std::function<void()> body) {
    // A new thread starts with its creator's signal mask: every signal but the faults of
    // its own instructions blocked for the creation, then the main thread's mask again. A
    // signal that comes meanwhile waits for the main thread.
    sigset_t kept, previous;
    sigfillset(&kept);
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT}) sigdelset(&kept, fault);
    pthread_sigmask(SIG_BLOCK, &kept, &previous);
    std::thread helper(std::move(body));
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return helper;
}

}  // namespace cogo::platform
