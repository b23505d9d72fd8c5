// The running program's own file, and the process handed over to another program: what the
// front command `cogo` needs to run the module's programs from where it is installed.
#pragma once

#include <string>
#include <vector>

namespace cogo::platform {

// The host path of the running program's file, links resolved; empty when it cannot be
// told.
std::string own_program_file();

// Whether a host path names a regular file (through links) that this user may run.
bool is_runnable_file(const std::string& host_path);

// Runs the program file `host_path` in place of this process, with `args` as its
// arguments (args[0] first), the same environment, open files and current directory, so
// that its output and exit code are the caller's. Returns only when the program could not
// be started, with the reason.
std::string replace_process(const std::string& host_path, const std::vector<std::string>& args);

}  // namespace cogo::platform
