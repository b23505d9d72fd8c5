// Memory as the system gives it.
#pragma once

#include <cstddef>

namespace cogo::platform {

// Asks the system to back the pages of a large block (a table of millions of rows that is
// filled once) with its large pages, which take one fault where small ones take hundreds;
// the whole pages inside the block are asked for, and nothing happens where the system
// has none. The block's contents are not changed.
void prefer_large_pages(void* data, std::size_t bytes);

}  // namespace cogo::platform
