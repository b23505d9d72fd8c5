#include "install/file_copy.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/drive.h"

namespace cogo::install {
namespace {

constexpr const char* kNotFound = "File not found - ";

std::string count_line(int copied) {
    char line[48];
    std::snprintf(line, sizeof line, "        %d file(s) copied\n", copied);
    return line;
}

void write_report(std::string_view report_path, const std::string& text) {
    platform::file_ptr report = platform::open_for_writing(report_path, "w");
    if (!report) return;  // the report is a courtesy; the copies stand without it
    std::fwrite(text.data(), 1, text.size(), report.get());
}

bool is_regular_file(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Copies the bytes of `source` over `target`; an empty result means done, otherwise the
// reason it failed.
std::string copy_bytes(const std::string& source, const std::string& target) {
    platform::file_ptr in(std::fopen(source.c_str(), "rb"));
    if (!in) return std::strerror(errno);
    struct stat from;
    if (::fstat(fileno(in.get()), &from) != 0 || !S_ISREG(from.st_mode)) {
        return "not a file";
    }
    struct stat to;
    if (::stat(target.c_str(), &to) == 0 && to.st_dev == from.st_dev && to.st_ino == from.st_ino) {
        return "cannot be copied onto itself";
    }
    platform::file_ptr out(std::fopen(target.c_str(), "wb"));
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

// The names that "*.*" matched: the plain files of a directory, hidden (dot) names and
// names that cannot be names on the drive (holding a backslash) left out, in name order.
std::vector<std::string> files_of(const std::string& dir) {
    std::vector<std::string> names;
    if (dir.empty()) return names;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return names;
    while (dirent* entry = ::readdir(d)) {
        std::string name = entry->d_name;
        if (name.empty() || name.front() == '.' || name.find('\\') != std::string::npos) continue;
        if (is_regular_file(dir + "/" + name)) names.push_back(std::move(name));
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::string source_drive(std::string_view argument) {
    if (argument.empty() || argument.size() > 2) return {};
    char letter = argument[0];
    if (letter != 'a' && letter != 'A' && letter != 'b' && letter != 'B') return {};
    if (argument.size() == 2 && argument[1] != ':') return {};
    return std::string(1, letter) + ":";
}

std::string floppy_directory(std::string_view drive, std::string_view directory) {
    if (drive.empty()) return {};
    std::string root = platform::floppy_root(drive.front());
    if (root.empty()) return {};
    return platform::resolve_below(root == "/" ? std::string() : root, directory);
}

void make_directory(std::string_view drive_path) {
    std::string host = platform::resolve_host_path(drive_path);
    ::mkdir(host.c_str(), 0777);
}

int copy_all_files(const std::string& source_dir, std::string_view shown,
                   std::string_view target_dir, std::string_view report_path) {
    std::string report;
    std::vector<std::string> names = files_of(source_dir);
    int copied = 0;
    if (names.empty()) {
        report += kNotFound;
        report += shown;
        report += "\\*.*\n";
    }
    std::string target_host = platform::resolve_host_path(target_dir);
    for (const std::string& name : names) {
        report += shown;
        report += '\\';
        report += name;
        std::string failure =
            copy_bytes(source_dir + "/" + name, platform::resolve_below(target_host, name));
        if (failure.empty()) {
            ++copied;
        } else {
            report += ": ";
            report += failure;
        }
        report += '\n';
    }
    report += count_line(copied);
    write_report(report_path, report);
    return copied;
}

int copy_one_file(const std::string& source, std::string_view shown, const std::string& target,
                  std::string_view report_path) {
    std::string report;
    int copied = 0;
    if (source.empty() || !is_regular_file(source)) {
        report += kNotFound;
        report += shown;
        report += '\n';
    } else {
        std::string failure = copy_bytes(source, target);
        if (failure.empty()) {
            copied = 1;
        } else {
            report += shown;
            report += ": ";
            report += failure;
            report += '\n';
        }
    }
    report += count_line(copied);
    write_report(report_path, report);
    return copied;
}

}  // namespace cogo::install
