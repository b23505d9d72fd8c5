// install on a terminal: the screen is cleared first, the menu key is taken without
// Enter and echoed once, and the terminal is put back however the run ends.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "tests/support/pseudo_terminal.h"
#include "tests/support/scratch_drive.h"

namespace {

namespace fs = std::filesystem;

// Runs install on a new pseudo-terminal; `key` is typed once the menu question shows.
cogo::test::terminal_result run_on_terminal(const std::string& drive, const std::string& floppy,
                                            char key) {
    cogo::test::terminal_options options;
    options.args = {"a"};
    options.env = {{"COGO_DRIVE", drive}, {"COGO_DRIVE_A", floppy}};
    options.prompt = "(Y/N) ";
    options.typed_at_prompt = std::string(1, key);
    return cogo::test::run_on_terminal("install", options);
}

std::string without_cr(std::string text) {
    std::string out;
    for (char c : text)
        if (c != '\r') out.push_back(c);
    return out;
}

struct install_terminal : ::testing::Test {
    cogo::test::scratch_drive drive;
    cogo::test::scratch_drive floppy;
    void SetUp() override {
        floppy.write("zpr/cogo/cogo.lsp", "(defun c:cogo ())\n");
        floppy.write("acad/blocks/point.dwg", "block");
        floppy.write("acad/cogo.mnu", "plain menu\n");
        floppy.write("acad/cogo1.mnu", "design menu\n");
        floppy.write("acad/acad.lsp", "(load \"cogo\")\n");
        floppy.write("acad/zpr/stakeout.exe", "exe");
    }
};

TEST_F(install_terminal, OneKeyWithoutEnterEchoedOnce) {
    cogo::test::terminal_result r = run_on_terminal(drive.root(), floppy.root(), 'Y');
    ASSERT_TRUE(WIFEXITED(r.status));
    EXPECT_EQ(WEXITSTATUS(r.status), 0);
    EXPECT_EQ(r.out.rfind("\x1b[H\x1b[2J", 0), 0u);  // cleared before anything else
    EXPECT_NE(without_cr(r.out).find("(Y/N) Y\nCopying new Executables"), std::string::npos);
    EXPECT_EQ(drive.read("acad/cogo.mnu"), "design menu\n");
    EXPECT_TRUE(r.canonical_after);
}

TEST_F(install_terminal, CtrlCAtTheKeyEndsTheRunAndRestoresTheTerminal) {
    cogo::test::terminal_result r = run_on_terminal(drive.root(), floppy.root(), '\x03');
    ASSERT_TRUE(WIFSIGNALED(r.status));
    EXPECT_EQ(WTERMSIG(r.status), SIGINT);
    EXPECT_EQ(r.out.find("COMPLETE"), std::string::npos);
    EXPECT_EQ(drive.read("acad/cogo.mnu"), "plain menu\n");
    EXPECT_TRUE(r.canonical_after);
}

}  // namespace
