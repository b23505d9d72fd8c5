#include "platform/file_system.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/drive.h"

namespace cogo::platform {
namespace {

entry_kind kind_of_mode(mode_t mode) {
    if (S_ISREG(mode)) return entry_kind::regular;
    if (S_ISDIR(mode)) return entry_kind::directory;
    if (S_ISLNK(mode)) return entry_kind::link;
    return entry_kind::other;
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

bool make_directory(const std::string& host_path) {
    return ::mkdir(host_path.c_str(), 0777) == 0 || errno == EEXIST;
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::string copy_file(const std::string& source, const std::string& target) {
    file_ptr in(std::fopen(source.c_str(), "rb"));
    if (!in) return std::strerror(errno);
    struct stat from;
    if (::fstat(fileno(in.get()), &from) != 0 || !S_ISREG(from.st_mode)) return "not a file";
    if (same_file(source, target)) return "cannot be copied onto itself";
    file_ptr out(std::fopen(target.c_str(), "wb"));
    if (!out) return std::strerror(errno);
    std::vector<char> buffer(1 << 16);
    for (;;) {
        std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in.get());
        if (got == 0) break;
        if (std::fwrite(buffer.data(), 1, got, out.get()) != got) return std::strerror(errno);
    }
    if (std::ferror(in.get())) return "read error";
    if (std::fflush(out.get()) != 0) return std::strerror(errno);
    // The copy keeps the file's date, as the old copy did.
    struct timespec times[2] = {from.st_atim, from.st_mtim};
    ::futimens(fileno(out.get()), times);
    if (std::fclose(out.release()) != 0) return std::strerror(errno);
    return {};
}

}  // namespace cogo::platform
