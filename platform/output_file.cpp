#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/break_signal.h"
#include "platform/drive.h"
#include "platform/waiting_io.h"

namespace cogo::platform {
namespace {

// Bytes gathered before one write to the system.
constexpr std::size_t kBufferSize = 1 << 18;
constexpr std::size_t kDirectWrite = 1 << 16;

// The temporary files not yet renamed or removed, in plain storage, so that the emergency
// cleanup can remove them from a signal handler.
constexpr int kSlots = 16;
constexpr std::size_t kPathMax = 4096;
// The longest name one directory entry takes.
constexpr std::size_t kNameMax = 255;
char temporary_paths[kSlots][kPathMax];
volatile bool slot_used[kSlots];

int register_temporary(const std::string& path) {
    if (path.size() >= kPathMax) return -1;
    for (int i = 0; i < kSlots; ++i) {
        if (slot_used[i]) continue;
        std::memcpy(temporary_paths[i], path.c_str(), path.size() + 1);
        slot_used[i] = true;
        return i;
    }
    return -1;
}

void release_slot(int slot) {
    if (slot >= 0) slot_used[slot] = false;
}

// Async-signal-safe: only unlink.
void remove_temporaries() {
    for (int i = 0; i < kSlots; ++i) {
        if (!slot_used[i]) continue;
        ::unlink(temporary_paths[i]);
        slot_used[i] = false;
    }
}

std::vector<std::string> declared_inputs;
std::vector<std::string> protected_files;

bool same(const struct stat& st, const std::string& path) {
    struct stat other;
    return ::stat(path.c_str(), &other) == 0 && other.st_dev == st.st_dev &&
           other.st_ino == st.st_ino;
}

bool is_an_input(const struct stat& target) {
    for (const std::string& path : declared_inputs)
        if (same(target, path)) return true;
    return false;
}

bool is_protected(const struct stat& target) {
    for (const std::string& path : protected_files)
        if (same(target, path)) return true;
    return false;
}

std::string directory_of(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string base_name_of(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool is_stream(mode_t mode) { return S_ISCHR(mode) || S_ISBLK(mode) || S_ISFIFO(mode); }

}  // namespace

struct output_file::state {
    std::string target;
    std::string temporary;  // empty for a stream written in place
    int fd = -1;
    int slot = -1;
    bool failed = false;
    bool done = false;
    output_failure failure = output_failure::none;
    std::string reason;
    std::string buffer;
    output_options options;

    void fail(output_failure why, int error) {
        if (failed) return;
        failed = true;
        failure = why;
        reason = std::strerror(error);
    }

    void write_out(std::string_view bytes) {
        if (failed || bytes.empty()) return;
        if (write_waiting(fd, bytes.data(), bytes.size()))
            start_writeback(bytes.size());
        else
            fail(output_failure::write_failed, errno);
    }

    void flush_buffer() {
        write_out(buffer);
        buffer.clear();
    }

    // The final fsync of a large file would wait for all of it at once: the disk is given
    // each few MiB as soon as they are written, so that it works while the run computes.
    off_t written = 0;
    off_t handed_to_disk = 0;
    void start_writeback(std::size_t bytes) {
        written += static_cast<off_t>(bytes);
#ifdef SYNC_FILE_RANGE_WRITE
        constexpr off_t kWritebackStep = off_t{8} << 20;
        if (temporary.empty() || written - handed_to_disk < kWritebackStep) return;
        ::sync_file_range(fd, handed_to_disk, written - handed_to_disk, SYNC_FILE_RANGE_WRITE);
        handed_to_disk = written;
#endif
    }

    void close_file() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

    void remove_temporary() {
        close_file();
        if (!temporary.empty()) ::unlink(temporary.c_str());
        release_slot(slot);
        slot = -1;
        temporary.clear();
    }
};

output_file::output_file() = default;
output_file::~output_file() { discard(); }
output_file::output_file(output_file&&) noexcept = default;
output_file& output_file::operator=(output_file&& other) noexcept {
    if (this != &other) {
        discard();
        s_ = std::move(other.s_);
    }
    return *this;
}

output_file output_file::open(const std::string& host_path, const output_options& options) {
    install_emergency_handlers();
    add_emergency_cleanup(remove_temporaries);
    output_file out;
    out.s_ = std::make_unique<state>();
    state& s = *out.s_;
    s.target = host_path;
    s.options = options;
    if (host_path.empty()) {
        s.fail(output_failure::cannot_open, ENOENT);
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
        if (s.fd < 0) s.fail(output_failure::cannot_open, errno);
        return out;
    }
    if (exists && S_ISDIR(st.st_mode)) {
        s.fail(output_failure::cannot_open, EISDIR);
        return out;
    }
    if (exists && S_ISREG(st.st_mode)) {
        if (is_an_input(st) || (!options.may_be_protected && is_protected(st))) {
            s.fail(output_failure::is_input, EEXIST);
            return out;
        }
    }

    // A fresh name of our own beside the target: hidden, marked with the process.
    std::string dir = directory_of(host_path);
    std::string base = base_name_of(host_path);
    if (base.size() > kNameMax) {  // the rename would fail at the end; say so now
        s.fail(output_failure::cannot_open, ENAMETOOLONG);
        return out;
    }
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Some of the target's name, so that a person sees whose file it is, within the
        // longest name a directory takes.
        std::string candidate = dir + "/." + base.substr(0, 96) + "." + std::to_string(::getpid()) +
                                "." + std::to_string(counter++) + ".tmp";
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
        s.fail(output_failure::cannot_open, errno);
        return out;
    }
    if (options.permissions)
        ::fchmod(s.fd, static_cast<mode_t>(*options.permissions));
    else if (exists && S_ISREG(st.st_mode))
        ::fchmod(s.fd, st.st_mode & 07777);  // the replacement keeps the file's permissions
    return out;
}

bool output_file::is_open() const { return s_ && s_->fd >= 0 && !s_->done; }

output_failure output_file::failure() const {
    return s_ ? s_->failure : output_failure::cannot_open;
}

const std::string& output_file::reason() const {
    static const std::string none;
    return s_ ? s_->reason : none;
}

void output_file::write(std::string_view bytes) {
    if (!is_open() || s_->failed) return;
    state& s = *s_;
    // A large piece (a program's own block of output) goes out as it is, not copied first.
    if (bytes.size() >= kDirectWrite) {
        s.flush_buffer();
        s.write_out(bytes);
        return;
    }
    if (s.buffer.capacity() < kBufferSize) s.buffer.reserve(kBufferSize);
    while (!bytes.empty() && !s.failed) {
        std::size_t room = kBufferSize - s.buffer.size();
        std::size_t take = std::min(room, bytes.size());
        s.buffer.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (s.buffer.size() == kBufferSize) s.flush_buffer();
    }
}

bool output_file::good() const { return is_open() && !s_->failed; }

bool output_file::commit() {
    if (!is_open()) return false;
    state& s = *s_;
    s.flush_buffer();
    if (s.temporary.empty()) {  // a stream: what was written stands
        bool ok = !s.failed;
        if (::close(s.fd) != 0 && ok) s.fail(output_failure::write_failed, errno);
        s.fd = -1;
        s.done = true;
        return ok && !s.failed;
    }
    if (!s.failed && ::fsync(s.fd) != 0 && errno != EINVAL)
        s.fail(output_failure::write_failed, errno);
    if (s.options.modified) {
        struct timespec times[2];
        times[0].tv_sec = static_cast<time_t>(s.options.modified->first);
        times[0].tv_nsec = s.options.modified->second;
        times[1] = times[0];
        ::futimens(s.fd, times);
    }
    // Closed whatever happened: a file that failed must give its space back.
    if (::close(s.fd) != 0) s.fail(output_failure::write_failed, errno);
    s.fd = -1;
    if (!s.failed && ::rename(s.temporary.c_str(), s.target.c_str()) != 0)
        s.fail(output_failure::write_failed, errno);
    if (s.failed) {
        s.remove_temporary();
        s.done = true;
        return false;
    }
    release_slot(s.slot);
    s.slot = -1;
    s.temporary.clear();
    s.done = true;
    int dir = ::open(directory_of(s.target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);  // the rename itself reaches the disk
        ::close(dir);
    }
    return true;
}

void output_file::discard() {
    if (!s_ || s_->done) return;
    s_->remove_temporary();
    s_->done = true;
}

std::string host_output_path(std::string_view drive_path) { return resolve_host_path(drive_path); }

output_file open_drive_output(std::string_view drive_path, const output_options& options) {
    return output_file::open(host_output_path(drive_path), options);
}

void declare_input(std::string_view drive_path) {
    declared_inputs.push_back(resolve_host_path(drive_path));
}

void declare_protected(std::string_view drive_path) {
    protected_files.push_back(resolve_host_path(drive_path));
}

void discard_all_outputs() { remove_temporaries(); }

void remove_file(const std::string& host_path) {
    struct stat st;
    if (::lstat(host_path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(host_path.c_str());
}

}  // namespace cogo::platform
