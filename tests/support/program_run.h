// Runs a built program as its caller would: arguments, environment additions, bytes on
// standard input, in a given current directory; collects standard output and the exit.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace cogo::test {

struct run_result {
    int exit_code = -1;  // -1 when the program did not exit normally
    int signal = 0;      // the signal that ended it, if any
    std::string out;     // standard output
    std::string err;     // standard error
};

struct run_options {
    std::vector<std::string> args;
    std::map<std::string, std::string> env;  // added to (or replacing in) the test's own
    std::string stdin_bytes;
    std::string cwd;  // empty: the test's current directory
    int timeout_seconds = 60;
};

// Path of a program built into build/bin.
std::string program_path(const std::string& name);

run_result run_program(const std::string& name, const run_options& options);

}  // namespace cogo::test
