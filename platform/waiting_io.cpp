#include "platform/waiting_io.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <initializer_list>

#include "platform/break_signal.h"
#include "platform/terminal_hooks.h"

namespace cogo::platform {
namespace {

// Waits until `fd` is ready for `events`. The break signals are blocked while the break
// record is looked at and let through only inside ppoll, so none is lost in between. False
// when another signal (a window-size change) ended the wait.
bool wait_ready(int fd, short events) {
    sigset_t breaks, before;
    sigemptyset(&breaks);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&breaks, sig);
    for (;;) {
        ::sigprocmask(SIG_BLOCK, &breaks, &before);
        bool pending = break_pending();
        int ready = 0;
        if (!pending) {
            pollfd p{fd, events, 0};
            ready = ::ppoll(&p, 1, nullptr, &before);
        }
        ::sigprocmask(SIG_SETMASK, &before, nullptr);
        if (pending || (ready < 0 && errno == EINTR)) {
            poll_break();
            if (pending || break_pending()) return true;  // no action armed: carry on
            return false;
        }
        return true;  // ready, or an error that the call itself will report
    }
}

// How a read or write of a descriptor may wait.
enum class wait_kind : signed char {
    never,      // a regular file or a directory
    piecewise,  // a pipe, socket or terminal: after POLLOUT, PIPE_BUF bytes go without a wait
    device,     // another device (the null device, a printer): written whole after POLLOUT
};

wait_kind wait_kind_now(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))
        return wait_kind::never;
    if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || ::isatty(fd)) return wait_kind::piecewise;
    return wait_kind::device;
}

// The standard streams keep their kind for the whole run, so they are asked once.
wait_kind kind_of_descriptor(int fd) {
    if (fd < 0 || fd > 2) return wait_kind_now(fd);
    static wait_kind known[3];
    static bool asked[3] = {false, false, false};
    if (!asked[fd]) {
        known[fd] = wait_kind_now(fd);
        asked[fd] = true;
    }
    return known[fd];
}

// Whether `fd` is ready for `events` at once; then no wait, and no signal can be lost.
bool ready_now(int fd, short events) {
    pollfd p{fd, events, 0};
    return ::poll(&p, 1, 0) > 0;
}

// Standard input's bytes not handed out yet (only for an input that is no terminal).
unsigned char stdin_held[4096];
std::size_t stdin_next = 0;
std::size_t stdin_end = 0;

}  // namespace

bool descriptor_may_wait(int fd) { return kind_of_descriptor(fd) != wait_kind::never; }

ssize_t read_waiting(int fd, void* buffer, std::size_t size) {
    return read_waiting(fd, buffer, size, descriptor_may_wait(fd));
}

ssize_t read_waiting(int fd, void* buffer, std::size_t size, bool may_wait) {
    if (may_wait && !ready_now(fd, POLLIN) && !wait_ready(fd, POLLIN)) {
        errno = EINTR;
        return -1;
    }
    ssize_t n = ::read(fd, buffer, size);
    if (n < 0 && errno == EINTR) poll_break();
    return n;
}

bool write_waiting(int fd, const void* buffer, std::size_t size) {
    const char* p = static_cast<const char*>(buffer);
    wait_kind kind = kind_of_descriptor(fd);
    while (size > 0) {
        // A pipe that said it has room takes PIPE_BUF bytes without blocking. Other devices
        // take the whole write; one that stalls is still ended by a break, which interrupts
        // the write (the break's handler does not restart calls).
        std::size_t piece = size;
        if (kind != wait_kind::never) {
            if (!ready_now(fd, POLLOUT)) wait_ready(fd, POLLOUT);
            if (kind == wait_kind::piecewise && piece > PIPE_BUF) piece = PIPE_BUF;
        }
        ssize_t n = ::write(fd, p, piece);
        if (n > 0) {
            p += n;
            size -= static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            poll_break();
        } else {
            if (n == 0) errno = EIO;
            return false;
        }
    }
    return true;
}

bool write_text_waiting(int fd, const void* buffer, std::size_t size) {
    return write_waiting(fd, buffer, size);
}

int open_waiting(const char* path, int flags, mode_t mode) {
    struct stat st;
    bool fifo = ::stat(path, &st) == 0 && S_ISFIFO(st.st_mode);
    if (!fifo) {
        for (;;) {
            int fd = ::open(path, flags | O_CLOEXEC, mode);
            if (fd >= 0 || errno != EINTR) return fd;
            poll_break();
        }
    }
    // A FIFO: opened without waiting, then its reads and writes wait for the other end.
    // The writing side cannot be opened before a reader is there; that wait is a short
    // sleep at a time, the break looked at in between.
    for (;;) {
        int fd = ::open(path, flags | O_CLOEXEC | O_NONBLOCK, mode);
        if (fd >= 0) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            return fd;
        }
        if (errno != ENXIO && errno != EINTR) return -1;
        poll_break();
        struct timespec pause {
            0, 20 * 1000 * 1000
        };
        ::nanosleep(&pause, nullptr);
    }
}

int read_stdin_byte(unsigned char& byte) {
    if (stdin_next < stdin_end) {
        byte = stdin_held[stdin_next++];
        return 1;
    }
    if (stdin_is_terminal()) {
        ssize_t n = read_waiting(STDIN_FILENO, &byte, 1);
        return n == 1 ? 1 : (n < 0 && errno == EINTR ? -1 : 0);
    }
    ssize_t n = read_waiting(STDIN_FILENO, stdin_held, sizeof stdin_held);
    if (n < 0) return errno == EINTR ? -1 : 0;
    if (n == 0) return 0;
    stdin_next = 1;
    stdin_end = static_cast<std::size_t>(n);
    byte = stdin_held[0];
    return 1;
}

int read_stdin_key_unechoed() {
    auto read_byte = []() -> int {
        for (;;) {
            unsigned char c;
            int got = read_stdin_byte(c);
            if (got == 1) return c;
            if (got < 0) continue;
            return -1;
        }
    };
    termios saved;
    if (::tcgetattr(STDIN_FILENO, &saved) != 0) return read_byte();
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
    raw.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IXON));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    int key = read_byte();
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return key;
}

bool stdin_byte_ready() { return stdin_next < stdin_end || ready_now(STDIN_FILENO, POLLIN); }

}  // namespace cogo::platform
