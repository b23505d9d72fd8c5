#include "platform/memory.h"

namespace cogo::platform {

// Large pages on Windows need a privilege that the programs do not ask for.
void prefer_large_pages(void*, std::size_t) {}

}  // namespace cogo::platform
