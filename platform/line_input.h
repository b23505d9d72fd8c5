// One line typed at a console prompt (the programs that ask on standard output and read
// with the run-time's line input, not key by key).
#pragma once

#include <optional>
#include <string>

namespace cogo::platform {

// Reads standard input up to LF (a CR before it is dropped) and returns the line without
// it. At most `max_chars` characters are kept; the rest of the line is read and dropped.
// A break during the wait runs the armed break action. The end of input before any
// character acts as a break (raise_break); a last line without LF is returned as it is.
std::string read_console_line(std::size_t max_chars);

// One key read with echo, as the installer's menu question takes it. On a terminal the key
// is taken at once, without Enter and without the terminal's own echo; otherwise it is the
// next byte of standard input (LF counts as Enter, 0Dh). Ctrl-C, or the end of the input,
// is a break: without a break action the process ends as at Ctrl-C.
int read_key_with_echo();

}  // namespace cogo::platform
