#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/aio_abi.h>
#include <sys/syscall.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/break_signal.h"
#include "platform/output_state.h"
#include "platform/waiting_io.h"

namespace cogo::platform {
namespace {

bool is_stream(mode_t mode) { return S_ISCHR(mode) || S_ISBLK(mode) || S_ISFIFO(mode); }

// The early flush: writing back the pages (sync_file_range) only moves them into the disk's
// own cache, and a virtual disk whose host caches the writes then makes the final fsync
// wait for the whole file. So every few tens of MiB the kernel is also given an fdatasync
// to run on its own (Linux asynchronous I/O: no thread of ours, the run goes on writing),
// and the final fsync finds little left to do.
constexpr long long kEarlyFlushStep = 32LL << 20;
// The handle of a file whose system runs no early flush.
constexpr unsigned long long kNoEarlyFlush = ~0ULL;

#ifdef __linux__
// Starts an fdatasync of fd, making the handle first; false when the system runs none.
bool begin_early_flush(unsigned long long& handle, int fd) {
    if (handle == 0) {
        aio_context_t made = 0;
        if (::syscall(SYS_io_setup, 1, &made) != 0) return false;
        handle = made;
    }
    iocb request{};
    request.aio_fildes = static_cast<std::uint32_t>(fd);
    request.aio_lio_opcode = IOCB_CMD_FDSYNC;
    iocb* requests[] = {&request};  // the kernel copies the request as it takes it
    return ::syscall(SYS_io_submit, handle, 1, requests) == 1;
}

// Whether the flush under way has ended (waiting for it when asked), with its result: 0,
// or an error number below zero.
bool early_flush_ended(unsigned long long handle, bool wait, long long& result) {
    io_event event{};
    timespec no_time{0, 0};
    for (;;) {
        long got =
            ::syscall(SYS_io_getevents, handle, wait ? 1 : 0, 1, &event, wait ? nullptr : &no_time);
        if (got == 1) {
            result = event.res;
            return true;
        }
        if (got == 0) return false;
        if (errno != EINTR) {
            result = -errno;
            return true;
        }
    }
}

void end_early_flushes(unsigned long long handle) {
    if (handle != 0 && handle != kNoEarlyFlush) ::syscall(SYS_io_destroy, handle);
}

// The error of an ended flush, or 0. A file system that flushes no file this way (EINVAL)
// leaves it to the final fsync: no more early flushes for the file.
int early_flush_error(long long result, unsigned long long& handle) {
    if (result == -EINVAL) {
        end_early_flushes(handle);
        handle = kNoEarlyFlush;
        return 0;
    }
    return result < 0 ? static_cast<int>(-result) : 0;
}
#else
bool begin_early_flush(unsigned long long&, int) { return false; }
bool early_flush_ended(unsigned long long, bool, long long& result) {
    result = 0;
    return true;
}
void end_early_flushes(unsigned long long) {}
int early_flush_error(long long, unsigned long long&) { return 0; }
#endif

}  // namespace

void output_file::state::pass_on_to_disk() {
    // The final fsync of a large file would wait for all of it at once: the disk is given
    // each few MiB as soon as they are written, so that it works while the run computes.
#ifdef SYNC_FILE_RANGE_WRITE
    constexpr long long kWritebackStep = 8LL << 20;
    if (temporary.empty() || written - handed_to_disk < kWritebackStep) return;
    ::sync_file_range(fd, handed_to_disk, written - handed_to_disk, SYNC_FILE_RANGE_WRITE);
    handed_to_disk = written;
#endif
    if (early_flush == kNoEarlyFlush) return;
    if (early_flush_running) {
        long long result = 0;
        if (!early_flush_ended(early_flush, false, result)) return;
        early_flush_running = false;
        if (int error = early_flush_error(result, early_flush))
            fail(output_failure::write_failed, std::strerror(error));
    }
    if (failed || early_flush == kNoEarlyFlush || written - flush_begun_at < kEarlyFlushStep)
        return;
    if (begin_early_flush(early_flush, fd)) {
        early_flush_running = true;
        flush_begun_at = written;
    } else {
        end_early_flushes(early_flush);
        early_flush = kNoEarlyFlush;
    }
}

void output_file::state::close_file() {
    end_early_flushes(early_flush);  // waits for a flush still under way
    early_flush = 0;
    early_flush_running = false;
    if (fd < 0) return;
    if (::close(fd) != 0) fail(output_failure::write_failed, std::strerror(errno));
    fd = -1;
}

void remove_path_now(const char* path) { ::unlink(path); }

void output_file::state::open() {
    auto fail_with = [this](output_failure why, int error) { fail(why, std::strerror(error)); };
    if (target.empty()) {
        fail_with(output_failure::cannot_open, ENOENT);
        return;
    }

    struct stat st;
    bool exists = ::lstat(target.c_str(), &st) == 0;
    if (exists && S_ISLNK(st.st_mode) && options.follow_links_to_devices) {
        struct stat through;
        if (::stat(target.c_str(), &through) == 0 && is_stream(through.st_mode)) st = through;
    }
    if (exists && is_stream(st.st_mode)) {
        fd = open_waiting(target.c_str(), O_WRONLY | O_TRUNC, 0);
        if (fd < 0) fail_with(output_failure::cannot_open, errno);
        return;
    }
    if (exists && S_ISDIR(st.st_mode)) {
        fail_with(output_failure::cannot_open, EISDIR);
        return;
    }
    if (exists && S_ISREG(st.st_mode)) {
        if (is_declared_input(target) || (!options.may_be_protected && is_protected_file(target))) {
            fail_with(output_failure::is_input, EEXIST);
            return;
        }
    }

    auto create = [](const std::string& path) {
        new_file made;
        made.fd = open_waiting(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (made.fd < 0) {
            made.name_taken = errno == EEXIST;
            made.why = std::strerror(errno);
        }
        return made;
    };
    if (!open_temporary(static_cast<unsigned long>(::getpid()), std::strerror(ENAMETOOLONG),
                        create))
        return;
    if (options.permissions)
        ::fchmod(fd, static_cast<mode_t>(*options.permissions));
    else if (exists && S_ISREG(st.st_mode))
        ::fchmod(fd, st.st_mode & 07777);  // the replacement keeps the file's permissions
}

bool output_file::state::put_in_place() {
    auto fail_with = [this](int error) {
        fail(output_failure::write_failed, std::strerror(error));
    };
    if (early_flush_running) {
        long long result = 0;
        early_flush_ended(early_flush, true, result);
        early_flush_running = false;
        if (int error = early_flush_error(result, early_flush)) fail_with(error);
    }
    if (!failed && ::fsync(fd) != 0 && errno != EINVAL) fail_with(errno);
    if (options.modified) {
        struct timespec times[2];
        times[0].tv_sec = static_cast<time_t>(options.modified->first);
        times[0].tv_nsec = options.modified->second;
        times[1] = times[0];
        ::futimens(fd, times);
    }
    // Closed whatever happened: a file that failed must give its space back.
    close_file();
    if (!failed && ::rename(temporary.c_str(), target.c_str()) != 0) fail_with(errno);
    if (!settle(!failed)) return false;
    int dir = ::open(directory_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);  // the rename itself reaches the disk
        ::close(dir);
    }
    return true;
}

void remove_file(const std::string& host_path) {
    struct stat st;
    if (::lstat(host_path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(host_path.c_str());
}

}  // namespace cogo::platform
