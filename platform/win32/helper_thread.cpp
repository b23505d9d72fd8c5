#include "platform/helper_thread.h"

#include <utility>

namespace cogo::platform {

// Windows sends a console's break to a thread of its own (platform/win32/break_signal.cpp),
// never to a helper: nothing to keep from it.
std::thread start_helper_thread(std::function<void()> body) { return std::thread(std::move(body)); }

}  // namespace cogo::platform
