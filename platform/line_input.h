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

}  // namespace cogo::platform
