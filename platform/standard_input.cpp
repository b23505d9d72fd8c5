#include <cerrno>

#include "platform/terminal_hooks.h"
#include "platform/waiting_io.h"

namespace cogo::platform {
namespace {

// Standard input's bytes not handed out yet (only for an input that is no terminal).
unsigned char stdin_held[4096];
std::size_t stdin_next = 0;
std::size_t stdin_end = 0;

}  // namespace

ssize_t read_waiting(int fd, void* buffer, std::size_t size) {
    return read_waiting(fd, buffer, size, descriptor_may_wait(fd));
}

int read_stdin_byte(unsigned char& byte) {
    if (stdin_next < stdin_end) {
        byte = stdin_held[stdin_next++];
        return 1;
    }
    if (stdin_is_terminal()) {
        ssize_t n = read_waiting(0, &byte, 1);
        return n == 1 ? 1 : (n < 0 && errno == EINTR ? -1 : 0);
    }
    ssize_t n = read_waiting(0, stdin_held, sizeof stdin_held);
    if (n < 0) return errno == EINTR ? -1 : 0;
    if (n == 0) return 0;
    stdin_next = 1;
    stdin_end = static_cast<std::size_t>(n);
    byte = stdin_held[0];
    return 1;
}

bool stdin_bytes_held() { return stdin_next < stdin_end; }

int next_stdin_byte() {
    for (;;) {
        unsigned char c;
        int got = read_stdin_byte(c);
        if (got == 1) return c;
        if (got < 0) continue;
        return -1;
    }
}

}  // namespace cogo::platform
