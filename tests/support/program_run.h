// Runs a built program as its caller would: arguments, environment additions, bytes on
// standard input, in a given current directory; collects standard output and the exit.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace cogo::test {

struct run_result {
    int exit_code = -1;  // -1 when the program did not exit normally
    int signal = 0;      // the signal that ended it, if any
    std::string out;     // standard output
    std::string err;     // standard error
    long peak_kib = 0;   // the largest resident size the program reached
};

struct run_options {
    std::vector<std::string> args;
    std::map<std::string, std::string> env;  // added to (or replacing in) the test's own
    std::string stdin_bytes;
    std::string cwd;  // empty: the test's current directory
    int timeout_seconds = 60;
    bool stdout_closed = false;            // standard output a pipe whose reader is gone
    std::vector<std::string> unset_env{};  // taken out of the test's own environment
};

// Path of a program built into build/bin; a name with a slash is a path already (an
// installed program, a tool).
std::string program_path(const std::string& name);

run_result run_program(const std::string& name, const run_options& options);

// A program started in the background, its standard output and error thrown away, its
// standard input a pipe held open until finish(): for tests that send it a signal.
class background_run {
  public:
    background_run(const std::string& name, const run_options& options);
    ~background_run();
    pid_t pid() const { return pid_; }
    // Closes standard input and waits for the end; the run's exit code or signal.
    run_result finish();
    // The same, but a run still going after `seconds` is killed (SIGKILL): a test that
    // expects the run to end fails instead of hanging.
    run_result finish(int seconds);

  private:
    pid_t pid_ = -1;
    int stdin_ = -1;
};

}  // namespace cogo::test
