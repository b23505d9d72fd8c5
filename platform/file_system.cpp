#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/break_signal.h"
#include "platform/output_file.h"
#include "platform/waiting_io.h"

namespace cogo::platform {
namespace {

entry_kind kind_of_mode(mode_t mode) {
    if (S_ISREG(mode)) return entry_kind::regular;
    if (S_ISDIR(mode)) return entry_kind::directory;
    if (S_ISLNK(mode)) return entry_kind::link;
    return entry_kind::other;
}

// A file descriptor closed on every way out.
struct descriptor {
    int fd = -1;
    ~descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// A source is opened without following a link and without waiting for a FIFO's writer;
// only a regular file is read.
int open_source(const std::string& path) {
    return open_waiting(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
}

ssize_t read_some(int fd, char* buffer, std::size_t size) {
    for (;;) {
        ssize_t n = read_waiting(fd, buffer, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}

}  // namespace

entry_kind kind_of(const std::string& host_path, bool follow_links) {
    struct stat st;
    int result = follow_links ? ::stat(host_path.c_str(), &st) : ::lstat(host_path.c_str(), &st);
    return result == 0 ? kind_of_mode(st.st_mode) : entry_kind::missing;
}

std::vector<directory_entry> list_directory(const std::string& host_dir) {
    std::vector<directory_entry> entries;
    DIR* d = ::opendir(host_dir.empty() ? "/" : host_dir.c_str());
    if (!d) return entries;
    while (dirent* entry = ::readdir(d)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        entries.push_back({name, kind_of(host_dir + "/" + name, false)});
    }
    ::closedir(d);
    std::sort(entries.begin(), entries.end(),
              [](const directory_entry& a, const directory_entry& b) { return a.name < b.name; });
    return entries;
}

std::string make_directory(const std::string& host_path) {
    if (::mkdir(host_path.c_str(), 0777) == 0) return {};
    int error = errno;
    if (error == EEXIST && kind_of(host_path, true) == entry_kind::directory) return {};
    return std::strerror(error == EEXIST ? ENOTDIR : error);
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool same_contents(const std::string& a, const std::string& b) {
    descriptor fa{open_source(a)}, fb{open_source(b)};
    if (fa.fd < 0 || fb.fd < 0) return false;
    std::vector<char> ba(1 << 16), bb(1 << 16);
    for (;;) {
        ssize_t na = read_some(fa.fd, ba.data(), ba.size());
        if (na < 0) return false;
        std::size_t got = 0;
        while (got < static_cast<std::size_t>(na)) {
            ssize_t nb = read_some(fb.fd, bb.data() + got, static_cast<std::size_t>(na) - got);
            if (nb <= 0) return false;
            got += static_cast<std::size_t>(nb);
        }
        if (std::memcmp(ba.data(), bb.data(), got) != 0) return false;
        if (na == 0) return read_some(fb.fd, bb.data(), 1) == 0;
    }
}

std::string copy_file(const std::string& source, const std::string& target) {
    descriptor in{open_source(source)};
    if (in.fd < 0) return errno == ELOOP ? "not a plain file" : std::strerror(errno);
    struct stat from;
    if (::fstat(in.fd, &from) != 0 || !S_ISREG(from.st_mode)) return "not a plain file";
    if (same_file(source, target)) return "cannot be copied onto itself";
    output_options options;
    options.binary = true;
    options.permissions = static_cast<unsigned>(from.st_mode & 0777);
    options.modified = std::make_pair(static_cast<long long>(from.st_mtim.tv_sec),
                                      static_cast<long>(from.st_mtim.tv_nsec));
    output_file out = output_file::open(target, options);
    if (!out.is_open()) return out.reason();
    std::vector<char> buffer(1 << 18);
    for (;;) {
        ssize_t got = read_some(in.fd, buffer.data(), buffer.size());
        if (got < 0) return std::strerror(errno);
        if (got == 0) break;
        out.write(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
    if (!out.commit()) return out.reason();
    return {};
}

}  // namespace cogo::platform
