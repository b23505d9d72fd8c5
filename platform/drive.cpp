#include "platform/drive.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/break_signal.h"
#include "platform/output_file.h"
#include "platform/waiting_io.h"

namespace cogo::platform {
namespace {

std::string env_or_empty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string without_trailing_slashes(std::string dir) {
    while (!dir.empty() && dir.back() == '/') dir.pop_back();
    return dir;
}

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The single entry of `dir` whose name equals `name` regardless of case, or `name`.
std::string match_in_directory(const std::string& dir, const std::string& name) {
    DIR* d = ::opendir(dir.empty() ? "/" : dir.c_str());
    if (!d) return name;
    std::string found;
    int matches = 0;
    while (dirent* entry = ::readdir(d)) {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            ++matches;
        }
    }
    ::closedir(d);
    return matches == 1 ? found : name;
}

std::vector<std::string> split_components(std::string_view path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            if (!current.empty()) parts.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) parts.push_back(std::move(current));
    return parts;
}

bool is_absolute(std::string_view drive_path) {
    return !drive_path.empty() && (drive_path.front() == '\\' || drive_path.front() == '/');
}

}  // namespace

std::string drive_root() { return without_trailing_slashes(env_or_empty("COGO_DRIVE")); }

std::string floppy_root(char letter) {
    const char* name = (letter == 'A' || letter == 'a') ? "COGO_DRIVE_A" : "COGO_DRIVE_B";
    std::string root = env_or_empty(name);
    if (root.empty()) return root;
    std::string trimmed = without_trailing_slashes(root);
    return trimmed.empty() ? std::string("/") : trimmed;
}

std::string host_path(std::string_view drive_path) {
    std::string path(drive_path);
    for (char& c : path)
        if (c == '\\') c = '/';
    if (is_absolute(drive_path)) return drive_root() + path;
    return path;
}

std::string resolve_below(const std::string& fixed_prefix, std::string_view relative) {
    std::string path = fixed_prefix;
    for (const std::string& part : split_components(relative)) {
        std::string candidate = path + "/" + part;
        if (!exists(candidate) && part != "." && part != "..") {
            candidate = path + "/" + match_in_directory(path.empty() ? "/" : path, part);
        }
        path = std::move(candidate);
    }
    return path;
}

std::string resolve_host_path(std::string_view drive_path) {
    if (is_absolute(drive_path)) return resolve_below(drive_root(), drive_path);
    std::string resolved = resolve_below(".", drive_path);
    return resolved.substr(2);  // drop the "./" that anchored the lookup
}

std::uint64_t regular_file_size(std::FILE* file) {
    struct stat st;
    if (!file || ::fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

file_ptr open_for_reading(std::string_view drive_path, bool binary) {
    std::string path = resolve_host_path(drive_path);
    declare_input(drive_path);
    // Close-on-exec: a printer command started later inherits none of the run's files. A
    // FIFO's wait for its writer is in the reads, where a break ends it.
    int fd = open_waiting(path.c_str(), O_RDONLY);
    if (fd < 0) return nullptr;
    file_ptr file(::fdopen(fd, binary ? "rb" : "r"));
    if (!file) {
        ::close(fd);
        return nullptr;
    }
    // A directory opens on the host but reads as nothing: it is no file to read.
    struct stat info;
    if (file && fstat(fileno(file.get()), &info) == 0 && S_ISDIR(info.st_mode)) return nullptr;
    return file;
}

file_ptr open_for_writing(std::string_view drive_path, const char* mode) {
    std::string path = resolve_host_path(drive_path);
    return file_ptr(std::fopen(path.c_str(), mode));
}

bool is_plain_file_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

}  // namespace cogo::platform
