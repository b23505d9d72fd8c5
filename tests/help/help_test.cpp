// Every program, old or new, asked for its help or its version as its only argument: the
// text on standard output, exit code 0, and not one file made, neither on the drive (whose
// points directory stands ready for a status file) nor in the current directory. Any other
// command line keeps the program's old behaviour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/scratch_drive.h"

namespace {

namespace fs = std::filesystem;
using cogo::test::run_options;
using cogo::test::run_program;
using cogo::test::run_result;
using cogo::test::scratch_drive;

std::vector<std::string> built_programs() {
    std::vector<std::string> names;
    std::istringstream list(COGO_PROGRAMS);
    for (std::string name; std::getline(list, name, ',');) names.push_back(name);
    return names;
}

// Every path below `root`, relative to it, directories with a trailing slash.
std::vector<std::string> tree(const std::string& root) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string path = fs::relative(entry.path(), root).string();
        paths.push_back(entry.is_directory() ? path + "/" : path);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// A drive with the directories the programs write into (the points directory, \zpr for the
// installer) and nothing else, an empty current directory, and every file a program could
// be told to write through its environment (screen log, printer) placed inside them.
struct quiet_world {
    scratch_drive drive;
    scratch_drive cwd;
    std::vector<std::string> drive_before, cwd_before;

    quiet_world() {
        fs::create_directories(drive.path("zpr"));
        fs::remove_all(cwd.path("acad"));
        drive_before = tree(drive.root());
        cwd_before = tree(cwd.root());
    }

    run_result run(const std::string& name, const std::vector<std::string>& args) {
        run_options options;
        options.args = args;
        options.cwd = cwd.root();
        options.env = {{"COGO_DRIVE", drive.root()},
                       {"COGO_DRIVE_A", drive.root()},
                       {"COGO_SCREEN_LOG", cwd.path("screen.log")},
                       {"COGO_PRINTER", cwd.path("printer.txt")},
                       {"COGO_NOW", "1700000000"},
                       {"TERM", "dumb"}};
        return run_program(name, options);
    }

    void expect_untouched() const {
        EXPECT_EQ(tree(drive.root()), drive_before) << "a file appeared on the drive";
        EXPECT_EQ(tree(cwd.root()), cwd_before) << "a file appeared in the current directory";
    }
};

std::string help_text_of(const std::string& name) {
    return cogo::test::read_file(std::string(COGO_SOURCE_DIR) + "/docs/help/" + name + ".txt");
}

class answers : public ::testing::TestWithParam<std::string> {};

TEST_P(answers, HelpAloneGivesTheUsageAndTouchesNoFile) {
    const std::string name = GetParam();
    const std::string help = help_text_of(name);
    ASSERT_FALSE(help.empty()) << "docs/help/" << name << ".txt is missing";
    std::string first_line = help.substr(0, help.find('\n'));
    first_line[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(first_line[0])));
    EXPECT_EQ(first_line.rfind("usage: " + name, 0), 0u) << "the first line names the command line";

    quiet_world world;
    run_result r = world.run(name, {"--help"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, help);
    EXPECT_EQ(r.err, "");
    world.expect_untouched();
}

TEST_P(answers, VersionAloneGivesTheVersionAndTouchesNoFile) {
    const std::string name = GetParam();
    quiet_world world;
    run_result r = world.run(name, {"--version"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, name + " (cogo) " + COGO_VERSION + "\n");
    EXPECT_EQ(r.err, "");
    world.expect_untouched();
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, answers, ::testing::ValuesIn(built_programs()),
                         [](const auto& info) { return info.param; });

// The words count only alone: with another argument count, or another word, each old
// program does what its callers have always seen.
struct old_line {
    std::string case_name;
    std::string program;
    std::vector<std::string> args;
    std::string out;     // the whole standard output
    std::string status;  // the status file afterwards; empty: none written
    int exit_code;
};

class keeps_old_behaviour : public ::testing::TestWithParam<old_line> {};

TEST_P(keeps_old_behaviour, WithAnyOtherCommandLine) {
    const old_line& c = GetParam();
    quiet_world world;
    run_result r = world.run(c.program, c.args);
    EXPECT_EQ(r.exit_code, c.exit_code);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(world.drive.status(), c.status);
}

const old_line kOldLines[] = {
    {"nodedxf_help_and_more",
     "nodedxf",
     {"--help", "x"},
     "\nUsage: nodedxf <scale> <txtsz> <layer> <point#>",
     "0\n",
     1},
    {"stakeout_short_word",
     "stakeout",
     {"-h"},
     "\nUsage: stakeout <dwgname> <AUPREC> <LUPREC> <COPREC> <SCRN> <PRN> <FILE>",
     "1 \n",
     1},
    {"chaindxb_version_and_more",
     "chaindxb",
     {"--version", "out.dxb"},
     "Points file <\\acad\\zpr\\points\\--version.txt> doesn't exist for drawing <--version>.\n",
     "1 \n",
     1},
    {"segnote_help_with_four",
     "segnote",
     {"--help", "1", "layer", "style"},
     "The base information file <base.inf>, is missing.\n",
     "0\n0 0\n",
     1},
    {"curvesort_help_and_more", "curvesort", {"--help", "extra"}, "\ncurves.txt not found!", "", 1},
    {"install_upper_case_word",
     "install",
     {"--HELP"},
     "\nThe source drive must be a floppy drive A or B.",
     "",
     1},
};

INSTANTIATE_TEST_SUITE_P(Table, keeps_old_behaviour, ::testing::ValuesIn(kOldLines),
                         [](const auto& info) { return info.param.case_name; });

}  // namespace
