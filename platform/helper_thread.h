// A thread of the program's own work beside the main thread, which alone reads keys, writes
// outputs and acts on a break. The signals that reach a program from outside (the break,
// a hang-up, a termination) are kept from a helper, so that they go to the main thread,
// where they end its waits as they do in a program of one thread.
#pragma once

#include <functional>
#include <thread>

namespace cogo::platform {

std::thread start_helper_thread(std::function<void()> body);

}  // namespace cogo::platform
