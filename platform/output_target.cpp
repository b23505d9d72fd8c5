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

bool output_file::state::write_bytes(const char* data, std::size_t size) {
    if (!write_waiting(fd, data, size)) {
        fail(output_failure::write_failed, std::strerror(errno));
        return false;
    }
    // The final fsync of a large file would wait for all of it at once: the disk is given
    // each few MiB as soon as they are written, so that it works while the run computes.
    written += static_cast<long long>(size);
#ifdef SYNC_FILE_RANGE_WRITE
    constexpr long long kWritebackStep = 8LL << 20;
    if (temporary.empty() || written - handed_to_disk < kWritebackStep) return true;
    ::sync_file_range(fd, handed_to_disk, written - handed_to_disk, SYNC_FILE_RANGE_WRITE);
    handed_to_disk = written;
#endif
    return true;
}

void output_file::state::close_file() {
    if (fd < 0) return;
    if (::close(fd) != 0) fail(output_failure::write_failed, std::strerror(errno));
    fd = -1;
}

void remove_path_now(const char* path) { ::unlink(path); }

output_file output_file::open(const std::string& host_path, const output_options& options) {
    prepare_for_outputs();
    output_file out;
    out.s_ = std::make_unique<state>(host_path, options);
    state& s = *out.s_;
    auto fail = [&s](output_failure why, int error) { s.fail(why, std::strerror(error)); };
    if (host_path.empty()) {
        fail(output_failure::cannot_open, ENOENT);
        return out;
    }

    struct stat st;
    bool exists = ::lstat(host_path.c_str(), &st) == 0;
    if (exists && S_ISLNK(st.st_mode) && options.follow_links_to_devices) {
        struct stat through;
        if (::stat(host_path.c_str(), &through) == 0 && is_stream(through.st_mode)) st = through;
    }
    if (exists && is_stream(st.st_mode)) {
        s.fd = open_waiting(host_path.c_str(), O_WRONLY | O_TRUNC, 0);
        if (s.fd < 0) fail(output_failure::cannot_open, errno);
        return out;
    }
    if (exists && S_ISDIR(st.st_mode)) {
        fail(output_failure::cannot_open, EISDIR);
        return out;
    }
    if (exists && S_ISREG(st.st_mode)) {
        if (is_declared_input(host_path) ||
            (!options.may_be_protected && is_protected_file(host_path))) {
            fail(output_failure::is_input, EEXIST);
            return out;
        }
    }

    std::string dir = directory_of(host_path);
    std::string base = base_name_of(host_path);
    if (base.size() > kNameMax) {  // the rename would fail at the end; say so now
        fail(output_failure::cannot_open, ENAMETOOLONG);
        return out;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = temporary_name(dir, base, static_cast<unsigned long>(::getpid()));
        s.slot = register_temporary(candidate);
        s.fd = open_waiting(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (s.fd >= 0) {
            s.temporary = candidate;
            break;
        }
        release_slot(s.slot);
        s.slot = -1;
        if (errno != EEXIST) break;
    }
    if (s.fd < 0) {
        fail(output_failure::cannot_open, errno);
        return out;
    }
    if (options.permissions)
        ::fchmod(s.fd, static_cast<mode_t>(*options.permissions));
    else if (exists && S_ISREG(st.st_mode))
        ::fchmod(s.fd, st.st_mode & 07777);  // the replacement keeps the file's permissions
    return out;
}

bool output_file::commit() {
    if (!is_open()) return false;
    state& s = *s_;
    s.flush_buffer();
    auto fail = [&s](int error) { s.fail(output_failure::write_failed, std::strerror(error)); };
    if (s.temporary.empty()) return s.finish_stream();  // what was written stands
    if (!s.failed && ::fsync(s.fd) != 0 && errno != EINVAL) fail(errno);
    if (s.options.modified) {
        struct timespec times[2];
        times[0].tv_sec = static_cast<time_t>(s.options.modified->first);
        times[0].tv_nsec = s.options.modified->second;
        times[1] = times[0];
        ::futimens(s.fd, times);
    }
    // Closed whatever happened: a file that failed must give its space back.
    s.close_file();
    if (!s.failed && ::rename(s.temporary.c_str(), s.target.c_str()) != 0) fail(errno);
    if (!s.settle(!s.failed)) return false;
    int dir = ::open(directory_of(s.target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
