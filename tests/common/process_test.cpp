#include "platform/process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using cogo::platform::run_program;

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct exit_case {
    const char* script;
    int code;
};

TEST(RunProgram, PassesTheExitCodeOn) {
    const exit_case cases[] = {
        {"exit 0", 0},
        {"exit 7", 7},
        {"exit 255", 255},
        {"kill -TERM $$", 128 + 15},
        {"kill -KILL $$", 128 + 9},
    };
    for (const exit_case& c : cases)
        EXPECT_EQ(run_program("/bin/sh", {"-c", c.script}), c.code) << c.script;
}

TEST(RunProgram, ArgumentsArriveAsGivenWithoutAnInterpreter) {
    std::string out = (std::filesystem::path(testing::TempDir()) / "run_program_args").string();
    const std::string script = "for a in \"$@\"; do printf '<%s>' \"$a\"; done > \"$0\"";
    ASSERT_EQ(run_program("/bin/sh", {"-c", script, out, "a b", "c\"d", "", "$HOME", ";x"}), 0);
    EXPECT_EQ(read_all(out), "<a b><c\"d><><$HOME><;x>");
    std::remove(out.c_str());
}

TEST(RunProgram, ProgramsThatCannotStart) {
    EXPECT_EQ(run_program("/no/such/program", {}), 127);
    EXPECT_EQ(run_program("no-such-program-of-cogo", {}), 127);
    EXPECT_EQ(run_program(testing::TempDir(), {}), 126);  // a directory cannot run
}

TEST(RunProgram, TheChildStartsWithDefaultSignals) {
    // SIGPIPE ignored here (as every program of ours has it) is the default again in the
    // child: bit 13 of the mask of ignored signals that the kernel shows for it is clear.
    const std::string script =
        "m=$(awk '/SigIgn/ { print $2 }' /proc/$$/status); [ $((0x$m & 0x1000)) -eq 0 ]";
    std::signal(SIGPIPE, SIG_IGN);
    EXPECT_EQ(run_program("/bin/sh", {"-c", script}), 0);
    std::signal(SIGPIPE, SIG_DFL);
}

}  // namespace
