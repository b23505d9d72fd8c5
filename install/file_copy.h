// The installer's copies, done here instead of by a command interpreter. Each copy writes
// what it did into a report (the installer's scratch file): the files copied and their
// count, or that none was found.
#pragma once

#include <string>
#include <string_view>

namespace cogo::install {

// The source drive from the command line: a drive letter A or B, either case, with or
// without its colon. Returns the drive as it will be shown ("a:", "B:"), or an empty
// string for anything else.
std::string source_drive(std::string_view argument);

// Host directory of a directory on a floppy drive ("a:", "\\zpr\\cogo"), found regardless
// of letter case; empty when the drive has no host directory (then nothing is on it).
std::string floppy_directory(std::string_view drive, std::string_view directory);

// Creates a directory on the current drive; an existing one is kept. Failures are ignored.
void make_directory(std::string_view drive_path);

// Copies every file of `source_dir` (host path; empty for a drive with nothing on it)
// into the directory `target_dir` of the current drive, as "copy <shown>\*.*" did, and
// writes the report into `report_path` (a drive path, overwritten). `shown` is the source
// directory as the report names it ("a:\zpr\cogo"). Returns the number of files copied.
int copy_all_files(const std::string& source_dir, std::string_view shown,
                   std::string_view target_dir, std::string_view report_path);

// Copies one file to another name or into a directory, as "copy <source> <target>" did:
// `source` is a host path, `shown` its name in the report, `target` a host path of the
// target file. Returns the number of files copied (0 or 1).
int copy_one_file(const std::string& source, std::string_view shown, const std::string& target,
                  std::string_view report_path);

}  // namespace cogo::install
