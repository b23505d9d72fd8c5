#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/break_signal.h"
#include "platform/output_state.h"
#include "platform/waiting_io.h"

namespace cogo::platform {
namespace {

bool is_stream(mode_t mode) { return S_ISCHR(mode) || S_ISBLK(mode) || S_ISFIFO(mode); }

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
}

void output_file::state::close_file() {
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
