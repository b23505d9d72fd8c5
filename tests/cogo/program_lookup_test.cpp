// Which names cogo takes for programs, and which one directory it runs them from.
#include "cogo/program_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/scratch_drive.h"

namespace {

namespace fs = std::filesystem;
using cogo::front::installed_program_directory;
using cogo::front::is_known_program;
using cogo::front::program_directory;

constexpr std::string_view kKnown[] = {"stakeout", "install", "pointcsv"};

struct name_case {
    std::string name;
    bool known;
};

class program_names : public ::testing::TestWithParam<name_case> {};

TEST_P(program_names, AreTakenOnlyAsListed) {
    EXPECT_EQ(is_known_program(kKnown, GetParam().name), GetParam().known) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, program_names,
    ::testing::Values(name_case{"stakeout", true}, name_case{"install", true},
                      name_case{"pointcsv", true}, name_case{"", false},
                      name_case{"../../bin/sh", false}, name_case{"/bin/sh", false},
                      name_case{"./stakeout", false}, name_case{"stakeout/", false},
                      name_case{"Stakeout", false}, name_case{"stake", false},
                      name_case{"stakeout ", false}, name_case{"coordlist", false},
                      name_case{std::string("stakeout\0x", 10), false}));

TEST(ProgramDirectory, IsTheInstalledDirectoryBesideCogosWhenThereIsOne) {
    // The install rules' two directories, below any prefix ("bin", "libexec/cogo").
    const fs::path bin = COGO_INSTALLED_BIN_DIR, programs = COGO_INSTALLED_PROGRAM_DIR;
    EXPECT_EQ(fs::path(installed_program_directory()), programs.lexically_relative(bin));
    cogo::test::scratch_drive tree;
    fs::create_directories(tree.path(bin.string()));
    fs::create_directories(tree.path(programs.string()));
    EXPECT_EQ(program_directory(tree.path((bin / "cogo").string())), tree.path(programs.string()));
}

TEST(ProgramDirectory, IsCogosOwnDirectoryInABuildTree) {
    cogo::test::scratch_drive tree;
    fs::create_directories(tree.path("build/bin"));
    EXPECT_EQ(program_directory(tree.path("build/bin/cogo")), tree.path("build/bin"));
    // A file where the directory would be is no installed tree either.
    fs::create_directories(tree.path("build/libexec"));
    cogo::test::write_file(tree.path("build/libexec/cogo"), "");
    EXPECT_EQ(program_directory(tree.path("build/bin/cogo")), tree.path("build/bin"));
}

}  // namespace
