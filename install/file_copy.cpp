#include "install/file_copy.h"

#include <cstdio>
#include <vector>

#include "platform/drive.h"
#include "platform/file_system.h"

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
    return platform::kind_of(path, true) == platform::entry_kind::regular;
}

// The names that "*.*" matched: the plain files of a directory, hidden (dot) names and
// names that cannot be names on the drive (holding a backslash) left out, in name order.
std::vector<std::string> files_of(const std::string& dir) {
    std::vector<std::string> names;
    if (dir.empty()) return names;
    for (const platform::directory_entry& entry : platform::list_directory(dir)) {
        const std::string& name = entry.name;
        if (name.front() == '.' || name.find('\\') != std::string::npos) continue;
        if (is_regular_file(dir + "/" + name)) names.push_back(name);
    }
    return names;
}

// One copy, in the report: the file's name as shown and ": <why>" when it failed. Every
// file of a "*.*" copy is listed (`list_name`); a single copy only when it failed.
bool copy_and_report(std::string& report, const std::string& source, const std::string& target,
                     std::string_view shown, bool list_name) {
    std::string failure = platform::copy_file(source, target);
    if (failure.empty() && !list_name) return true;
    report += shown;
    if (!failure.empty()) report += ": " + failure;
    report += '\n';
    return failure.empty();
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
    platform::make_directory(platform::resolve_host_path(drive_path));
}

int copy_all_files(const std::string& source_dir, std::string_view shown,
                   std::string_view target_dir, std::string_view report_path) {
    std::string report;
    std::vector<std::string> names = files_of(source_dir);
    if (names.empty()) report += kNotFound + std::string(shown) + "\\*.*\n";
    std::string target_host = platform::resolve_host_path(target_dir);
    int copied = 0;
    for (const std::string& name : names) {
        copied += copy_and_report(report, source_dir + "/" + name,
                                  platform::resolve_below(target_host, name),
                                  std::string(shown) + "\\" + name, true);
    }
    report += count_line(copied);
    write_report(report_path, report);
    return copied;
}

int copy_one_file(const std::string& source, std::string_view shown, const std::string& target,
                  std::string_view report_path) {
    std::string report;
    int copied = 0;
    if (source.empty() || !is_regular_file(source))
        report += kNotFound + std::string(shown) + "\n";
    else
        copied = copy_and_report(report, source, target, shown, false);
    report += count_line(copied);
    write_report(report_path, report);
    return copied;
}

}  // namespace cogo::install
