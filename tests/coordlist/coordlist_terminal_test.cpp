// coordlist on a real pseudo-terminal: tmux runs it in an 80 x 25 pane, keys are typed
// into the pane, and what the pane shows (capture-pane) must be what the screen log says
// the program shows, snapshot for snapshot. So the terminal renderer, the key decoding
// and the terminal's restoration at the end are tested along with the program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/scratch_drive.h"

namespace cogo {
namespace {

std::string shell(const std::string& command) {
    std::string out;
    std::FILE* p = ::popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
    return out;
}

std::string sh_quote(const std::string& s) { return "'" + s + "'"; }
std::string sh_quote_double(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\' || c == '$' || c == '`') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string field(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

std::string point_line(const std::string& code, const std::string& desc, const std::string& num,
                       const std::string& x, const std::string& y) {
    return field(code, 8) + field(desc, 20) + field(num, 10) + field("", 12) + field(x, 24) + y +
           "\n";
}

std::string rstrip(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The lines of a screen, trailing blanks dropped (capture-pane drops them too).
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t p = 0;
    while (p < text.size()) {
        std::size_t nl = text.find('\n', p);
        if (nl == std::string::npos) nl = text.size();
        out.push_back(rstrip(text.substr(p, nl - p)));
        p = nl + 1;
    }
    return out;
}

// The first `count` characters of a UTF-8 line.
std::string first_chars(const std::string& line, std::size_t count) {
    std::size_t i = 0, n = 0;
    while (i < line.size() && n < count) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++n;
    }
    return line.substr(0, i);
}

class TerminalRun : public ::testing::Test {
  protected:
    void SetUp() override {
        if (shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
        socket_ = drive.path("tmux.sock");
        tmux_ = "tmux -f /dev/null -S " + sh_quote(socket_) + " ";
        drive.write("base.inf", "0 0 0 0 0\n");
        drive.write("acad/zpr/points/dwg1.txt",
                    point_line("70", "TRAVERSE PT 1", "101", "12.5", "34.5") +
                        point_line("POINT7", "IRON PIN", "102", "100", "200") +
                        point_line("SS", "TREE", "103", "5", "6"));
    }
    void TearDown() override {
        if (!tmux_.empty()) shell(tmux_ + "kill-server 2>/dev/null");
    }

    // The program runs under a shell that stays in the pane after it, so that the pane
    // shows how the program left the terminal; the shell prints the exit code. The
    // program's process id is written to "pid" (the script execs it).
    void expect_abort_by(const char* sig);

    void start(const std::string& args, int cols = 80, int rows = 25) {
        drive.write("run.sh", "echo $$ > " + sh_quote(drive.path("pid")) +
                                  "\nexec env NO_COLOR= COGO_DRIVE=" + sh_quote(drive.root()) +
                                  " COGO_SCREEN_LOG=" + sh_quote(drive.path("screen.log")) + " " +
                                  sh_quote(test::program_path("coordlist")) + " " + args + "\n");
        std::string script = "cd " + sh_quote(drive.root()) +
                             "; trap '' INT; sh run.sh; echo \"exit=$?\"; exec sleep 600";
        shell(tmux_ + "new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(rows) +
              " -s run " + sh_quote_double(script));
    }

    // Waits until the program has ended; the pane's lines with its scrollback.
    std::vector<std::string> ended() {
        std::vector<std::string> pane;
        for (int i = 0; i < 400; ++i) {
            pane = lines(shell(tmux_ + "capture-pane -p -S -50 -t run"));
            for (const auto& l : pane)
                if (l.rfind("exit=", 0) == 0) return pane;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        ADD_FAILURE() << "the program did not end";
        return pane;
    }

    std::string flags() { return shell(tmux_ + "display -p -t run '#{cursor_flag} #{wrap_flag}'"); }

    std::vector<std::string> snapshots() const {
        std::vector<std::string> out;
        std::string log = drive.read("screen.log");
        std::size_t pos = 0, end;
        while ((end = log.find("\f\n", pos)) != std::string::npos) {
            out.push_back(log.substr(pos, end - pos));
            pos = end + 2;
        }
        return out;
    }

    // Waits (up to a generous limit, for slow machines) until the log holds `count`
    // snapshots and the pane shows the last of them; returns whether it did.
    bool pane_shows_snapshot(std::size_t count, std::size_t cols = 80, std::size_t rows = 25) {
        std::vector<std::string> want, seen;
        for (int i = 0; i < 400; ++i) {
            std::vector<std::string> s = snapshots();
            if (s.size() >= count) {
                want = lines(s[count - 1]);
                want.resize(rows);
                for (auto& w : want) w = rstrip(first_chars(w, cols));
                seen = lines(shell(tmux_ + "capture-pane -p -t run"));
                seen.resize(rows);
                if (s.size() == count && seen == want) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        ADD_FAILURE() << "snapshot " << count << " of " << snapshots().size();
        for (std::size_t r = 0; r < std::max(want.size(), seen.size()); ++r) {
            std::string w = r < want.size() ? want[r] : "", g = r < seen.size() ? seen[r] : "";
            if (w != g) ADD_FAILURE() << "row " << r << "\n log: " << w << "\npane: " << g;
        }
        return false;
    }

    void keys(const std::string& tmux_keys) { shell(tmux_ + "send-keys -t run " + tmux_keys); }

    test::scratch_drive drive;
    std::string socket_;
    std::string tmux_;
};

TEST_F(TerminalRun, ThePaneShowsWhatTheScreenLogShows) {
    start("dwg1 7 3 1 0 0 1");
    ASSERT_TRUE(pane_shows_snapshot(1));  // the range question
    // The colours as well: frame bright white on blue, title blue on light grey, the
    // interior light cyan on black, the question yellow on black.
    std::string top = shell(tmux_ + "capture-pane -e -p -t run -S 0 -E 0");
    EXPECT_EQ(top.rfind("\x1b[97m\x1b[44m\xe2\x95\x92", 0), 0u) << top;
    EXPECT_NE(top.find("\x1b[34m\x1b[47m Display Points    Drawing: dwg1 "), std::string::npos);
    std::string question = shell(tmux_ + "capture-pane -e -p -t run -S 10 -E 10");
    EXPECT_NE(question.find("\x1b[96m\x1b[40m    \x1b[93mDisplay a range"), std::string::npos)
        << question;
    keys("y");
    ASSERT_TRUE(pane_shows_snapshot(2));
    keys("Enter");
    ASSERT_TRUE(pane_shows_snapshot(3));  // "Range: "
    // The up arrow comes as an escape sequence and reads as 00h, 48h: the field gets 'H'.
    keys("Up");
    ASSERT_TRUE(pane_shows_snapshot(5));
    EXPECT_NE(snapshots()[4].find("Range: H"), std::string::npos);
    keys("BSpace");  // the terminal's erase key is Backspace
    ASSERT_TRUE(pane_shows_snapshot(6));
    EXPECT_EQ(snapshots()[5].find("Range: H"), std::string::npos);
    keys("'1-2 103'");
    ASSERT_TRUE(pane_shows_snapshot(13));
    keys("Enter");
    ASSERT_TRUE(pane_shows_snapshot(14));  // the listing and the final prompt
    std::string listing = snapshots()[13];
    EXPECT_NE(listing.find("103"), std::string::npos);
    EXPECT_EQ(listing.find("101"), std::string::npos);
    EXPECT_NE(listing.find("Press any key to continue..."), std::string::npos);
    keys("Enter");
    std::vector<std::string> pane = ended();
    // Ended through its own logic (exit code 1) with the screen cleared: the shell's line
    // comes first on the cleared screen; line wrap and the cursor are back.
    std::vector<std::string> screen(pane.end() - std::min<std::size_t>(25, pane.size()),
                                    pane.end());
    EXPECT_EQ(screen[0], "exit=1");
    EXPECT_EQ(flags(), "1 1\n");
    EXPECT_EQ(drive.status(), "1 \n");
}

TEST_F(TerminalRun, CtrlCAtAPromptAbortsAndRestoresTheTerminal) {
    start("dwg1 7 3 1 0 0 1");
    ASSERT_TRUE(pane_shows_snapshot(1));
    keys("C-c");
    std::vector<std::string> pane = ended();
    std::vector<std::string> screen(pane.end() - std::min<std::size_t>(25, pane.size()),
                                    pane.end());
    EXPECT_EQ(screen[0], "");
    EXPECT_EQ(screen[1], "Program aborted.");
    EXPECT_EQ(screen[2], "exit=0");
    EXPECT_EQ(flags(), "1 1\n");
    EXPECT_EQ(drive.status(), "-1 \nUser aborted program\n");
}

TEST_F(TerminalRun, TheEndOfTheKeysAbortsAndRestoresTheTerminal) {
    // The window on the terminal, the keys from a file that ends at the range prompt.
    drive.write("keys", "y\r12");
    start("dwg1 7 3 1 0 0 1 < keys");
    std::vector<std::string> pane = ended();
    std::vector<std::string> screen(pane.end() - std::min<std::size_t>(25, pane.size()),
                                    pane.end());
    EXPECT_EQ(screen[0], "");
    EXPECT_EQ(screen[1], "Program aborted.");
    EXPECT_EQ(screen[2], "exit=0");
    EXPECT_EQ(flags(), "1 1\n");
    EXPECT_EQ(drive.status(), "-1 \nUser aborted program\n");
    std::vector<std::string> shots = snapshots();
    EXPECT_TRUE(std::any_of(shots.begin(), shots.end(), [](const std::string& shot) {
        return shot.find("Range: 12") != std::string::npos;
    }));  // the keys that came were taken
}

TEST_F(TerminalRun, AMissingBaseInfoLeavesTheWindowOnTheTerminal) {
    std::remove(drive.path("base.inf").c_str());
    start("dwg1 7 3 1 0 0 1");
    ASSERT_TRUE(pane_shows_snapshot(1));
    keys("Enter");
    std::vector<std::string> pane = ended();
    // The last snapshot, taken at the end: the message lines cleared again.
    ASSERT_EQ(snapshots().size(), 2u);
    std::string window = snapshots()[1];
    EXPECT_NE(snapshots()[0], window);
    // The whole window, then the shell below it (the top rows went into the scrollback).
    std::vector<std::string> want = lines(window);
    want.push_back("exit=1");
    ASSERT_GE(pane.size(), want.size());
    std::size_t first = 0;
    while (first < pane.size() && pane[first] != want[0]) ++first;
    ASSERT_LT(first, pane.size());
    std::vector<std::string> got(pane.begin() + first,
                                 pane.begin() + std::min(pane.size(), first + want.size()));
    EXPECT_EQ(got, want);
    EXPECT_EQ(flags(), "1 1\n");
}

TEST_F(TerminalRun, ASmallTerminalShowsWhatFitsAndAResizeShowsAll) {
    start("dwg1 7 3 1 0 0 1", 60, 20);
    ASSERT_TRUE(pane_shows_snapshot(1, 60, 20));
    keys("y");
    ASSERT_TRUE(pane_shows_snapshot(2, 60, 20));
    shell(tmux_ + "resize-window -t run -x 80 -y 25");
    // The next key wait draws the whole screen on the larger terminal.
    keys("Enter");
    ASSERT_TRUE(pane_shows_snapshot(3));
    keys("Enter Enter");
    ended();
    EXPECT_EQ(drive.status(), "1 \n");
}

// SIGTERM and SIGHUP end a run as Ctrl-C does, through the abort sequence.
void TerminalRun::expect_abort_by(const char* sig) {
    start("dwg1 7 3 1 0 0 1");
    ASSERT_TRUE(pane_shows_snapshot(1));
    std::string child = drive.read("pid");
    ASSERT_FALSE(child.empty());
    shell(std::string("kill -") + sig + " " + child);
    std::vector<std::string> pane = ended();
    std::vector<std::string> screen(pane.end() - std::min<std::size_t>(25, pane.size()),
                                    pane.end());
    EXPECT_EQ(screen[1], "Program aborted.");
    EXPECT_EQ(screen[2], "exit=0");
    EXPECT_EQ(flags(), "1 1\n");
    EXPECT_EQ(drive.status(), "-1 \nUser aborted program\n");
}

TEST_F(TerminalRun, SigtermTakesTheAbortPath) { expect_abort_by("TERM"); }

TEST_F(TerminalRun, SighupTakesTheAbortPath) { expect_abort_by("HUP"); }

TEST_F(TerminalRun, AFatalSignalStillRestoresTheTerminal) {
    start("dwg1 7 3 1 0 0 1");
    ASSERT_TRUE(pane_shows_snapshot(1));
    std::string child = drive.read("pid");
    ASSERT_FALSE(child.empty());
    shell("kill -QUIT " + child);
    std::vector<std::string> pane = ended();
    // The shell goes on below the window, which stays as it was.
    auto exit_line = std::find_if(pane.begin(), pane.end(),
                                  [](const std::string& l) { return l.rfind("exit=131", 0) == 0; });
    ASSERT_NE(exit_line, pane.end());
    // Between them at most the shell's own note of the signal.
    auto bottom = std::find_if(pane.begin(), exit_line, [](const std::string& l) {
        return first_chars(l, 1) == "\xe2\x95\x98";  // the frame's bottom edge
    });
    ASSERT_NE(bottom, exit_line);
    EXPECT_LE(exit_line - bottom, 2);
    EXPECT_NE(std::find_if(pane.begin(), bottom,
                           [](const std::string& l) {
                               return l.find("Display a range of point numbers") !=
                                      std::string::npos;
                           }),
              bottom);
    EXPECT_EQ(flags(), "1 1\n");
}

}  // namespace
}  // namespace cogo
