#include "platform/line_input.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/break_signal.h"

namespace cogo::platform {

std::string read_console_line(std::size_t max_chars) {
    std::fflush(stdout);
    std::string line;
    bool any_byte = false;
    for (;;) {
        poll_break();
        char c;
        ssize_t got = ::read(STDIN_FILENO, &c, 1);
        if (got < 0) {
            if (errno == EINTR) continue;
            got = 0;  // an unreadable input ends like an empty one
        }
        if (got == 0) {
            if (!any_byte) raise_break();
            break;
        }
        any_byte = true;
        if (c == '\n') break;
        if (line.size() < max_chars) line.push_back(c);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace cogo::platform
