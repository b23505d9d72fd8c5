// One key read with echo, as the installer's menu question takes it.
#pragma once

namespace cogo::install {

// Waits for one key and echoes it. On a terminal the key is taken at once, without Enter;
// otherwise it is the next byte of standard input (LF counts as Enter, 0Dh). Ctrl-C, or
// the end of the input, is a break: without a break action the process ends as at Ctrl-C.
int read_key_with_echo();

}  // namespace cogo::install
