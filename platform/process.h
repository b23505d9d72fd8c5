// Running another program and passing its exit code on: what a front command needs that
// starts the program it names (on POSIX it may exec instead; Windows has no exec).
#pragma once

#include <string>
#include <vector>

namespace cogo::platform {

// Runs `program` (a path; a bare name is looked up as the system looks up commands) with
// `arguments` as its argv[1]..., never through a command interpreter. It shares standard
// input, output and error and gets no other file of this run; this run waits for it, and
// a Ctrl-C meanwhile is the child's to handle, not this run's. Returns the child's exit
// code, as the caller should exit with it: on POSIX 128 + the signal for a child that a
// signal ended, 127 when the program is not found and 126 when it cannot be started (as a
// shell says); on Windows the child's exit code itself (a Ctrl-C end included), 127 or 126
// likewise.
int run_program(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace cogo::platform
