// The system's part of the drive (drive.cpp holds the mapping of drive paths): whether an
// entry exists and its single match regardless of case; drive_files.cpp for POSIX,
// win32/drive_files.cpp for Windows, which also open the files of drive.h. Inside platform/
// only.
#pragma once

#include <string>

namespace cogo::platform {

// Whether anything stands at a host path (a link is not followed).
bool path_exists(const std::string& host_path);

// The single entry of the host directory `dir` ("" for the root) whose name equals `name`
// regardless of case, or `name` when there is none or more than one.
std::string match_in_directory(const std::string& dir, const std::string& name);

}  // namespace cogo::platform
