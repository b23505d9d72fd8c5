// install on a terminal: the screen is cleared first, the menu key is taken without
// Enter and echoed once, and the terminal is put back however the run ends.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/program_run.h"
#include "tests/support/scratch_drive.h"

namespace {

namespace fs = std::filesystem;

struct terminal_run {
    std::string out;
    int status = 0;
    bool canonical_after = false;
};

// Runs install on a new pseudo-terminal; `key` is typed once the menu question shows.
terminal_run run_on_terminal(const std::string& drive, const std::string& floppy, char key) {
    terminal_run result;
    int master = -1;
    std::string path = cogo::test::program_path("install");
    pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0) return result;
    if (pid == 0) {
        setenv("COGO_DRIVE", drive.c_str(), 1);
        setenv("COGO_DRIVE_A", floppy.c_str(), 1);
        execl(path.c_str(), path.c_str(), "a", static_cast<char*>(nullptr));
        _exit(127);
    }
    bool typed = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, 100) > 0) {
            char buf[4096];
            ssize_t got = read(master, buf, sizeof buf);
            if (got <= 0) break;  // the terminal closed with the program's end
            result.out.append(buf, static_cast<std::size_t>(got));
        }
        if (!typed && result.out.find("(Y/N) ") != std::string::npos) {
            // Wait until the program has taken the terminal, then type the key.
            termios t;
            if (tcgetattr(master, &t) == 0 && !(t.c_lflag & ICANON)) {
                (void)!write(master, &key, 1);
                typed = true;
            }
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            break;
        }
    }
    waitpid(pid, &result.status, 0);
    termios after;
    result.canonical_after = tcgetattr(master, &after) == 0 && (after.c_lflag & ICANON) &&
                             (after.c_lflag & ECHO) && (after.c_lflag & ISIG);
    close(master);
    return result;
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
    terminal_run r = run_on_terminal(drive.root(), floppy.root(), 'Y');
    ASSERT_TRUE(WIFEXITED(r.status));
    EXPECT_EQ(WEXITSTATUS(r.status), 0);
    EXPECT_EQ(r.out.rfind("\x1b[H\x1b[2J", 0), 0u);  // cleared before anything else
    EXPECT_NE(without_cr(r.out).find("(Y/N) Y\nCopying new Executables"), std::string::npos);
    EXPECT_EQ(drive.read("acad/cogo.mnu"), "design menu\n");
    EXPECT_TRUE(r.canonical_after);
}

TEST_F(install_terminal, CtrlCAtTheKeyEndsTheRunAndRestoresTheTerminal) {
    terminal_run r = run_on_terminal(drive.root(), floppy.root(), '\x03');
    ASSERT_TRUE(WIFSIGNALED(r.status));
    EXPECT_EQ(WTERMSIG(r.status), SIGINT);
    EXPECT_EQ(r.out.find("COMPLETE"), std::string::npos);
    EXPECT_EQ(drive.read("acad/cogo.mnu"), "plain menu\n");
    EXPECT_TRUE(r.canonical_after);
}

}  // namespace
