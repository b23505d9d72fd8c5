// Reads, writes and opens that wait for a pipe, a FIFO or a terminal without missing a
// break. A signal that arrives just before a blocking call would otherwise be recorded and
// the call would block all the same; here the wait itself is where the break signals get
// through (ppoll with them blocked outside), so a break always ends the wait and the armed
// break action runs at once. On Windows (win32/waiting_io.cpp) a wait for the console or a
// pipe ends by the event that the console's control handler sets. Inside platform/ only.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace cogo::platform {

// read(2) of up to `size` bytes: waits until the descriptor has something to read, the
// break action runs if a break comes first. -1 on an error (errno set); errno EINTR when
// another signal (a window-size change) ended the wait, for the caller to try again.
ssize_t read_waiting(int fd, void* buffer, std::size_t size);
// The same for a reader that asked descriptor_may_wait once (a descriptor's kind does not
// change while it is open): a regular file is then read without a question each time.
ssize_t read_waiting(int fd, void* buffer, std::size_t size, bool may_wait);

// Whether reads and writes of `fd` may wait: anything but a regular file or a directory.
bool descriptor_may_wait(int fd);

// write(2) of the whole of `size` bytes; false on an error (errno set).
bool write_waiting(int fd, const void* buffer, std::size_t size);
// The same for a descriptor known to be a regular file, which never waits: its kind is not
// asked again for every write.
bool write_regular(int fd, const void* buffer, std::size_t size);

// The same for text to the console or standard error: the host's line end (on Windows
// each LF goes out as CR LF).
bool write_text_waiting(int fd, const void* buffer, std::size_t size);

// open(2) with O_CLOEXEC that waits for a FIFO's other end the same way.
int open_waiting(const char* path, int flags, mode_t mode = 0);

// One byte of standard input, read the same way: 1 when there is one, 0 at the end of the
// input (or an input that cannot be read), -1 with errno EINTR when another signal (a
// window-size change) ended the wait. Standard input that is no terminal is read in
// pieces, so scripted keys cost no system call a key; a terminal a byte at a time.
int read_stdin_byte(unsigned char& byte);

// One key: on a terminal taken at once without Enter and without the terminal's echo, and
// Ctrl-C as its byte 03h (the terminal is put back before a break can end the program);
// otherwise the next byte. -1 at the end of the input.
int read_stdin_key_unechoed();

// Whether a byte of standard input can be had without waiting.
bool stdin_byte_ready();

// The shared part (standard_input.cpp): whether bytes of standard input are held, read
// already but not handed out yet.
bool stdin_bytes_held();
// The next byte of standard input, read again after another signal ended the wait; -1 at
// the end of the input.
int next_stdin_byte();

// The kind of a descriptor as `ask` tells it. The standard streams keep their kind for the
// whole run, so each of them is asked once.
template <class Kind, Kind (*ask)(int)>
Kind kind_kept_for_standard_streams(int fd) {
    if (fd < 0 || fd > 2) return ask(fd);
    static Kind known[3];
    static bool asked[3] = {false, false, false};
    if (!asked[fd]) {
        known[fd] = ask(fd);
        asked[fd] = true;
    }
    return known[fd];
}

}  // namespace cogo::platform
