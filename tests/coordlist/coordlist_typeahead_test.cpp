// coordlist on a pseudo-terminal, for what a user at a terminal does around the window:
// keys typed before the prompts appear, and a message on standard error while the window
// is up.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <string>

#include "tests/support/program_run.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/scratch_drive.h"

namespace cogo {
namespace {

std::string field(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

class WindowOnTerminal : public ::testing::Test {
  protected:
    void SetUp() override {
        drive.write("base.inf", "0 0 0 0 0\n");
        drive.write("acad/zpr/points/dwg1.txt", field("SS", 8) + field("TREE", 20) +
                                                    field("103", 10) + field("", 12) +
                                                    field("5.5", 24) + "6.25\n");
        options.args = {"dwg1", "7", "2", "1", "0", "1", "1"};
        options.env = {{"COGO_DRIVE", drive.root()}, {"COGO_NOW", "0"}};
        options.cwd = drive.root();
    }
    test::scratch_drive drive;
    test::terminal_options options;
};

// The report name, "no" to the range question and the key after the listing, all typed
// before the program has drawn anything: each prompt takes its keys, Enter included.
TEST_F(WindowOnTerminal, KeysTypedAheadAreKeptForTheirPrompts) {
    options.typed_ahead = "r.txt\rn\r\r";
    test::terminal_result r = test::run_on_terminal("coordlist", options);
    ASSERT_TRUE(WIFEXITED(r.status)) << r.out;
    EXPECT_NE(drive.read("r.txt").find("103"), std::string::npos) << r.out;
    EXPECT_TRUE(r.canonical_after);
}

// A status file that cannot be written is told on standard error. On the terminal that
// shows the window the message comes once the window is closed, below it; when standard
// error is a file, the file gets it.
TEST_F(WindowOnTerminal, AMessageOnStandardErrorIsNotDrawnOver) {
    ::mkdir(drive.points_path("control").c_str(), 0755);  // a directory: no status file
    options.typed_ahead = "r.txt\rn\r\r";
    const std::string message = "Cannot write the status file";

    test::terminal_result on_terminal = test::run_on_terminal("coordlist", options);
    ASSERT_TRUE(WIFEXITED(on_terminal.status)) << on_terminal.out;
    std::size_t restored = on_terminal.out.rfind("\x1b[?25h");
    std::size_t said = on_terminal.out.rfind(message);
    ASSERT_NE(said, std::string::npos) << on_terminal.out;
    ASSERT_NE(restored, std::string::npos);
    EXPECT_GT(said, restored) << "the message stands after the terminal was put back";

    options.stderr_path = drive.path("errors.txt");
    test::terminal_result to_file = test::run_on_terminal("coordlist", options);
    ASSERT_TRUE(WIFEXITED(to_file.status)) << to_file.out;
    EXPECT_NE(drive.read("errors.txt").find(message), std::string::npos);
    EXPECT_EQ(to_file.out.find(message), std::string::npos);
}

}  // namespace
}  // namespace cogo
