// curvesort run as the user runs it: curves.txt in the current directory, the answer on
// standard input; crv2.txt, the screen and the exit code compared exactly.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/scratch_drive.h"

namespace {

using cogo::test::run_options;
using cogo::test::run_program;
using cogo::test::run_result;
using cogo::test::scratch_drive;

// The prompt ends in a blank without a line end, and a successful run prints nothing after it, so
// the tests can compare the whole screen with this one string.
const std::string kPrompt = "\nSort curve table by (N)o Sort, (C)urve, <(L)ot> ";

std::string field(const std::string& text) {
    std::string f = text;
    // Pads to the 30 columns of a field; a longer text would be cut to 30.
    f.resize(30, ' ');
    return f;
}

// A full row of eight fields; fields not given are blank.
std::string row(std::vector<std::string> fields) {
    // Missing fields become empty strings and then 30 blanks each, so a line has 240 columns
    // before its line end.
    fields.resize(8);
    std::string line;
    for (const auto& f : fields) line += field(f);
    return line + "\n";
}

// The "@" line of a row, written out by hand.
std::string out_row(std::vector<std::string> fields) {
    fields.resize(8);
    std::string line = "@";
    // Three "@" stand between fields and one after the last. A row of empty fields is therefore 1
    // + 7 * 3 + 1 = 23 "@" and a line end.
    for (std::size_t i = 0; i < 8; ++i) line += fields[i] + (i < 7 ? "@@@" : "@\n");
    return line;
}

// gtest builds a new fixture for each test, so files do not carry over between tests. Runs inside
// one test do share the directory, which is why the loops write their files again.
struct curvesort_run : ::testing::Test {
    scratch_drive dir;

    run_result run(const std::string& answer) {
        run_options options;
        options.cwd = dir.root();
        options.stdin_bytes = answer;
        return run_program("curvesort", options);
    }
    std::string output() const { return dir.read("crv2.txt"); }
};

// The lots run 2, 1, 2, 1 and the curves 3, 1, 2, 4, so file order, curve order and lot order all
// differ and no answer can pass for another.
const std::string kTable = row({"LOT 2", "C3", "R=100.00", "", "  inner  blanks"}) +
                           row({"LOT 1", "C1", "x"}) + row({"LOT 2", "C2", "y"}) +
                           row({"LOT 1", "C4", "z"});

TEST_F(curvesort_run, EachAnswer) {
    const std::string unsorted = out_row({"LOT 2", "C3", "R=100.00", "", "  inner  blanks"}) +
                                 out_row({"LOT 1", "C1", "x"}) + out_row({"LOT 2", "C2", "y"}) +
                                 out_row({"LOT 1", "C4", "z"});
    const std::string by_curve = out_row({"LOT 1", "C1", "x"}) + out_row({"LOT 2", "C2", "y"}) +
                                 out_row({"LOT 2", "C3", "R=100.00", "", "  inner  blanks"}) +
                                 out_row({"LOT 1", "C4", "z"});
    // The curve number is no second key: within LOT 2, C3 stays ahead of C2 because it comes first
    // in the file.
    const std::string by_lot = out_row({"LOT 1", "C1", "x"}) + out_row({"LOT 1", "C4", "z"}) +
                               out_row({"LOT 2", "C3", "R=100.00", "", "  inner  blanks"}) +
                               out_row({"LOT 2", "C2", "y"});
    struct case_t {
        const char* answer;
        const std::string& expected;
    } cases[] = {
        {"C\n", by_curve},  {"c\n", by_curve},   {"Curve please\n", by_curve},
        {"c", by_curve},    {"C\r\n", by_curve}, {"L\n", by_lot},
        {"l\n", by_lot},    {"lC\n", by_lot},    {"N\n", unsorted},
        {"n\n", unsorted},  {"\n", unsorted},    {"x\n", unsorted},
        {" C\n", unsorted}, {"\r\n", unsorted},  {"", unsorted},  // end of input: no sort
    };
    for (const auto& c : cases) {
        // Old contents are put back before each run, so an output that was left alone or appended
        // to cannot match.
        dir.write("crv2.txt", "old contents\n");
        dir.write("curves.txt", kTable);
        run_result r = run(c.answer);
        EXPECT_EQ(r.exit_code, 0) << c.answer;
        EXPECT_EQ(r.out, kPrompt) << c.answer;
        EXPECT_EQ(output(), c.expected) << "answer " << c.answer;
        EXPECT_EQ(dir.read("curves.txt"), kTable);
    }
}

TEST_F(curvesort_run, CurveKeysC3C1C2) {
    dir.write("curves.txt", row({"A", "C3"}) + row({"B", "C1"}) + row({"C", "C2"}));
    ASSERT_EQ(run("C\n").exit_code, 0);
    EXPECT_EQ(output(), out_row({"B", "C1"}) + out_row({"C", "C2"}) + out_row({"A", "C3"}));
}

TEST_F(curvesort_run, NumbersNotTextsAndStableForEqualKeys) {
    // 10 after 9, C-7 as 7, 12A and 12/3 as 12; fields without digits first as 0, each
    // group of equal keys in its file order.
    dir.write("curves.txt", row({"1", "C10"}) + row({"2", "none"}) + row({"3", "12A"}) +
                                row({"4", "C9"}) + row({"5", "C-7"}) + row({"6", "12/3"}) +
                                row({"7", "C0"}) + row({"8", ""}) + row({"9", "C007"}));
    ASSERT_EQ(run("c\n").exit_code, 0);
    // In file order the keys are 10, 0, 12, 9, 7, 12, 0, 0, 7. Sorted, that gives rows 2, 7, 8 for
    // key 0, then 5, 9 for 7, 4 for 9, 1 for 10 and 3, 6 for 12.
    EXPECT_EQ(output(), out_row({"2", "none"}) + out_row({"7", "C0"}) + out_row({"8", ""}) +
                            out_row({"5", "C-7"}) + out_row({"9", "C007"}) + out_row({"4", "C9"}) +
                            out_row({"1", "C10"}) + out_row({"3", "12A"}) + out_row({"6", "12/3"}));
}

TEST_F(curvesort_run, SameLotKeepsFileOrder) {
    // "LOT A" has no digits, so its key is 0 and it comes before LOT 3.
    dir.write("curves.txt", row({"LOT 5", "C1", "first"}) + row({"LOT 3", "C2"}) +
                                row({"LOT 5", "C3", "second"}) + row({"LOT A", "C4"}) +
                                row({"LOT 5", "C5", "third"}));
    ASSERT_EQ(run("L\n").exit_code, 0);
    EXPECT_EQ(output(), out_row({"LOT A", "C4"}) + out_row({"LOT 3", "C2"}) +
                            out_row({"LOT 5", "C1", "first"}) + out_row({"LOT 5", "C3", "second"}) +
                            out_row({"LOT 5", "C5", "third"}));
}

TEST_F(curvesort_run, BlankFieldsShortLinesAndLongLines) {
    std::string blanks(240, ' ');
    std::string short_line = field("LOT 9") + "C1 ";       // ends inside field 2
    // The "yz" past column 249 must not turn into a row of its own. Eight fields cover only 240
    // columns, so the last nine "x" do not appear in the output either.
    std::string long_line = std::string(249, 'x') + "yz";  // a row of its first 249
    std::string exact_line = std::string(249, 'w');        // exactly a row
    dir.write("curves.txt",
              blanks + "\n" + short_line + "\n" + "\n" + long_line + "\n" + exact_line + "\r\n");
    ASSERT_EQ(run("N\n").exit_code, 0);
    std::vector<std::string> first_piece;
    for (int i = 0; i < 8; ++i) first_piece.push_back(std::string(30, 'x'));
    // Blank and empty lines count as rows too: five lines in, five rows out.
    EXPECT_EQ(output(), out_row({}) + out_row({"LOT 9", "C1"}) + out_row({}) +
                            out_row(first_piece) +
                            out_row(std::vector<std::string>(8, std::string(30, 'w'))));
}

TEST_F(curvesort_run, CrLfAndCtrlZ) {
    // Ctrl-Z ends the table, so the text after it gives no row, and the carriage returns must not
    // end up in the last field read.
    dir.write("curves.txt", field("L2") + "C2\r\n" + field("L1") + "C1\r\n\x1a" + "garbage\r\n");
    ASSERT_EQ(run("C\n").exit_code, 0);
    EXPECT_EQ(output(), out_row({"L1", "C1"}) + out_row({"L2", "C2"}));
}

TEST_F(curvesort_run, EmptyTable) {
    for (const char* answer : {"C\n", "L\n", "N\n"}) {
        dir.write("curves.txt", "");
        // An empty table still replaces the old output, leaving a file of no bytes rather than the
        // old text or no file.
        dir.write("crv2.txt", "old\n");
        run_result r = run(answer);
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.out, kPrompt);
        EXPECT_TRUE(dir.exists("crv2.txt"));
        EXPECT_EQ(output(), "");
    }
}

TEST_F(curvesort_run, MissingTable) {
    run_result r = run("C\n");
    EXPECT_EQ(r.exit_code, 1);
    // The table is looked for before the question is asked, so the prompt does not appear and no
    // output is made.
    EXPECT_EQ(r.out, "\ncurves.txt not found!");
    EXPECT_FALSE(dir.exists("crv2.txt"));
}

TEST_F(curvesort_run, TableNameInAnyCase) {
    dir.write("CURVES.TXT", row({"L", "C2"}) + row({"L", "C1"}));
    ASSERT_EQ(run("c\n").exit_code, 0);
    EXPECT_EQ(output(), out_row({"L", "C1"}) + out_row({"L", "C2"}));
}

TEST_F(curvesort_run, OutputCannotBeCreated) {
    dir.write("curves.txt", kTable);
    // A directory under the output's name keeps the file from being created, even for root, whom
    // permissions would not stop.
    std::filesystem::create_directory(dir.path("crv2.txt"));
    run_result r = run("C\n");
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.out, "\ncrv2.txt could not be created!");  // asked nothing
}

// A link in crv2.txt's place is replaced by the new table, never written through.
TEST_F(curvesort_run, ALinkInPlaceOfTheOutputIsReplaced) {
    // Every write to /dev/full fails with "no space left", so a program that wrote through the
    // link could not deliver the rows expected below.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    dir.write("curves.txt", kTable);
    std::filesystem::create_symlink("/dev/full", dir.path("crv2.txt"));
    run_result r = run("N\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_FALSE(std::filesystem::is_symlink(dir.path("crv2.txt")));
    EXPECT_EQ(output(), out_row({"LOT 2", "C3", "R=100.00", "", "  inner  blanks"}) +
                            out_row({"LOT 1", "C1", "x"}) + out_row({"LOT 2", "C2", "y"}) +
                            out_row({"LOT 1", "C4", "z"}));
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro, Clang through __has_feature. The call to
// __has_feature has an #if of its own because a preprocessor that lacks it could not parse the
// line.
#define COGO_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COGO_UNDER_SANITIZER 1
#endif
#endif

// The program is started by hand here, so that the memory limit can be set between fork() and
// execl(): it then binds the program but not the test.
TEST_F(curvesort_run, OutOfMemory) {
#ifdef COGO_UNDER_SANITIZER
    GTEST_SKIP() << "an address-space limit cannot be set under the address sanitizer";
#else
    // 300,000 full rows (about 80 MB once held) against an address space of 48 MB.
    std::string one =
        row({"LOT 1", "C1", std::string(30, 'a'), std::string(30, 'b'), std::string(30, 'c'),
             std::string(30, 'd'), std::string(30, 'e'), std::string(30, 'f')});
    std::string table;
    table.reserve(one.size() * 300000);
    for (int i = 0; i < 300000; ++i) table += one;
    dir.write("curves.txt", table);
    // clear() alone keeps the capacity; shrink_to_fit() asks for the 72 MB to be given back before
    // the fork.
    table.clear();
    table.shrink_to_fit();

    int out_pipe[2];
    ASSERT_EQ(pipe(out_pipe), 0);
    int in_pipe[2];
    ASSERT_EQ(pipe(in_pipe), 0);
    std::string path = cogo::test::program_path("curvesort");
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The pipe ends become standard input and output, and the originals are closed. If the
        // child kept in_pipe[1], its own input would never come to an end.
        dup2(in_pipe[0], 0);
        dup2(out_pipe[1], 1);
        close(in_pipe[0]);
        close(in_pipe[1]);
        close(out_pipe[0]);
        close(out_pipe[1]);
        // 48u << 20 is 50,331,648 bytes, while the file has 300,000 rows of 241 bytes, or
        // 72,300,000. The limit survives execl().
        rlimit limit{48u << 20, 48u << 20};
        setrlimit(RLIMIT_AS, &limit);
        // _exit() leaves without running the test's exit handlers or flushing its copied buffers;
        // 127 cannot be mistaken for the expected 2.
        if (chdir(dir.root().c_str()) != 0) _exit(127);
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent must drop its copy of out_pipe[1], or the read loop below would wait forever for
    // the end of the output.
    close(in_pipe[0]);
    close(out_pipe[1]);
    ASSERT_EQ(write(in_pipe[1], "L\n", 2), 2);
    close(in_pipe[1]);
    std::string out;
    char buf[4096];
    // Read to the end before waitpid(): a child blocked on a full pipe would never exit.
    for (ssize_t got; (got = read(out_pipe[0], buf, sizeof buf)) > 0;) out.append(buf, got);
    close(out_pipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // The exit code means something only after a normal exit; a child killed by a signal fails
    // here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(out, kPrompt + "\nOut of Memory!");
    // No table is made where there was none, and nothing is left behind.
    EXPECT_FALSE(dir.exists("crv2.txt"));
    // rfind() with position 0 matches only at the start of the name, so this finds any leftover
    // whose name begins with ".crv2.txt".
    for (const auto& e : std::filesystem::directory_iterator(dir.root()))
        EXPECT_EQ(e.path().filename().string().rfind(".crv2.txt", 0), std::string::npos);
#endif
}

}  // namespace
