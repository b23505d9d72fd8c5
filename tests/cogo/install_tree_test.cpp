// `cmake --install` into a prefix of the test's own, then the installed cogo run from other
// directories, as a user runs it after installing: it finds its programs beside itself and
// needs nothing of the build tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/front_world.h"

namespace {

namespace fs = std::filesystem;
using cogo::test::front_world;
using cogo::test::run_result;

std::set<std::string> names_in(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

struct installed_tree : ::testing::Test {
    cogo::test::scratch_drive prefix_dir;
    std::string prefix = prefix_dir.path("prefix");
    std::string cogo = prefix + "/" + COGO_INSTALLED_BIN_DIR + "/cogo";
    std::string programs = prefix + "/" + COGO_INSTALLED_PROGRAM_DIR;

    void SetUp() override {
        cogo::test::run_options options;
        options.args = {"--install", COGO_BINARY_DIR, "--prefix", prefix};
        run_result r = cogo::test::run_program(COGO_CMAKE, options);
        ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    }
};

TEST_F(installed_tree, HoldsCogoAloneInBinAndEveryProgramInItsOwnDirectory) {
    EXPECT_EQ(names_in(prefix + "/" + COGO_INSTALLED_BIN_DIR), std::set<std::string>{"cogo"});
    std::vector<std::string> built = cogo::test::built_programs();
    EXPECT_EQ(names_in(programs), std::set<std::string>(built.begin(), built.end()));
    for (const std::string& name : built)
        EXPECT_EQ(fs::status(programs + "/" + name).permissions() & fs::perms::owner_exec,
                  fs::perms::owner_exec)
            << name;
}

TEST_F(installed_tree, HoldsEveryManPageGzippedWithoutNameOrTime) {
    std::set<std::string> expected[2];  // man1, man5
    std::istringstream list(COGO_MAN_PAGE_LIST);
    for (std::string page; std::getline(list, page, ',');)
        expected[page.back() == '5'].insert(page + ".gz");
    EXPECT_TRUE(expected[0].contains("cogo.1.gz"));
    EXPECT_TRUE(expected[1].contains("cogo-files.5.gz"));
    for (int i = 0; i < 2; ++i) {
        std::string dir = prefix + "/" + COGO_INSTALLED_MAN_DIR + (i == 0 ? "/man1" : "/man5");
        EXPECT_EQ(names_in(dir), expected[i]);
        for (const std::string& page : expected[i]) {
            std::string bytes = cogo::test::read_file(dir + "/" + page);
            ASSERT_GE(bytes.size(), 10u) << page;
            // The gzip header: its magic, no file name kept (flags 0) and no time (0).
            EXPECT_EQ(bytes.substr(0, 2), "\x1f\x8b") << page;
            EXPECT_EQ(bytes.substr(3, 5), std::string(5, '\0')) << page;
        }
    }
}

TEST_F(installed_tree, CogoRunsItsProgramsFromAnyDirectoryAndThroughALink) {
    front_world built, installed, linked;
    for (const front_world* w : {&built, &installed, &linked})
        w->drive.write("acad/zpr/points/points.pnt", "10 20 MH1\n30.5 40.25 HYD\n");
    fs::create_directories(linked.cwd.path("bin"));
    const std::string link = linked.cwd.path("bin/cogo");
    fs::create_symlink(cogo, link);

    const std::vector<std::string> args = {"nodedxf", "2", "0.5", "PNTS", "7"};
    run_result from_build = built.run("cogo", args);
    run_result from_install = installed.run(cogo, args);
    run_result from_link = linked.run(link, args);
    EXPECT_EQ(from_build.exit_code, 1) << from_build.out;
    for (const run_result* r : {&from_install, &from_link}) {
        EXPECT_EQ(r->exit_code, from_build.exit_code);
        EXPECT_EQ(r->out, from_build.out);
        EXPECT_EQ(r->err, "");
    }
    EXPECT_EQ(installed.drive_files(), built.drive_files());
    EXPECT_EQ(linked.drive_files(), built.drive_files());
    EXPECT_NE(built.drive.read("acad/zpr/points/zprpnts.dxf"), "");

    run_result list = installed.run(cogo, {"--list"});
    EXPECT_EQ(list.exit_code, 0);
    EXPECT_EQ(list.out, built.run("cogo", {"--list"}).out);
    run_result version = linked.run(link, {"install", "--version"});
    EXPECT_EQ(version.out, "install (cogo) " + std::string(COGO_VERSION) + "\n");
}

}  // namespace
