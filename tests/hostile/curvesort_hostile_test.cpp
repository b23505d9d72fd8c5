// curvesort with hostile input: every run ends with its exit code (0 done, 1 no table,
// 3 output failed), writes no status file, leaves crv2.txt complete (one line per row) or
// not made, and writes nothing but crv2.txt in the current directory.
#include "tests/hostile/hostile_run.h"

namespace cogo::test::hostile {
namespace {

const std::string kNone = "\x01";

std::string row(const std::string& lot, const std::string& curve) {
    std::string r = lot;
    r.resize(30, ' ');
    r += curve;
    r.resize(240, 'x');
    return r + "\n";
}
const std::string kTable = row("LOT 3", "C2") + row("LOT 1", "C9") + row("LOT 2", "C1");

struct curvesort_case {
    std::string name;
    std::vector<std::string> args;
    std::string table;
    std::string keys;
    int exit_code;
    std::string says;
    std::size_t rows = 0;  // lines in crv2.txt when it is written (exit code 0)
    std::function<void(const boxed_drive&)> prepare = nullptr;
};

std::vector<curvesort_case> cases() {
    std::vector<curvesort_case> t = {
        {"table_missing", {}, kNone, "C\n", 1, "curves.txt not found"},
        {"empty_table", {}, "", "C\n", 0, "Sort curve table", 0},
        {"binary_garbage", {}, garbage(50000, 9), "L\n", 0, "Sort curve table", 0},
        {"line_of_a_megabyte", {}, kMegabyte + "\n" + kTable, "C\n", 0, "", 0},
        // One line of 481 characters: a row of its first 249, the rest skipped.
        {"no_line_ends",
         {},
         row("LOT 3", "C2").substr(0, 240) + "\r" + row("LOT 1", "C1").substr(0, 240),
         "C\n",
         0,
         "",
         1},
        {"huge_numbers",
         {},
         row("LOT 99999999999999999999999999", "C1e400") + row("nan", "-0"),
         "L\n",
         0,
         "",
         2},
        {"text_for_numbers", {}, row("LOT A", "CURVE B") + row("", ""), "C\n", 0, "", 2},
        {"long_arguments", {kTenThousand, kTenThousand}, kTable, "C\n", 0, "", 3},
        {"answer_of_a_megabyte", {}, kTable, kMegabyte + "\n", 0, "", 3},
        {"binary_answer", {}, kTable, garbage(1000, 2), 0, "", 3},
        {"table_is_a_directory",
         {},
         kNone,
         "C\n",
         1,
         "curves.txt not found",
         0,
         [](const boxed_drive& d) { fs::create_directory(d.path("curves.txt")); }},
        {"output_is_a_directory",
         {},
         kTable,
         "C\n",
         3,
         "could not be created",
         0,
         [](const boxed_drive& d) { fs::create_directory(d.path("crv2.txt")); }},
        {"output_as_a_link_to_a_device",
         {},
         kTable,
         "C\n",
         0,
         "",
         0,
         [](const boxed_drive& d) { fs::create_symlink("/dev/full", d.path("crv2.txt")); }},
    };
    // The answer cut after every byte: the end of input is an empty answer.
    const std::string session = "C\n";
    for (std::size_t k = 0; k <= session.size(); ++k)
        t.push_back({"answer_cut_after_" + std::to_string(k),
                     {},
                     kTable,
                     session.substr(0, k),
                     0,
                     "Sort curve table",
                     3});
    return t;
}

void PrintTo(const curvesort_case& c, std::ostream* os) { *os << c.name; }

class CurvesortHostile : public ::testing::TestWithParam<curvesort_case> {};

TEST_P(CurvesortHostile, EndsCleanly) {
    const curvesort_case& c = GetParam();
    boxed_drive drive;
    if (c.table != kNone) drive.write("curves.txt", c.table);
    if (c.prepare) c.prepare(drive);
    run_outcome out = run_boxed(drive, "curvesort", c.args, c.keys);
    bool made = c.exit_code != 1 && (!c.prepare || c.exit_code == 0);
    expect_outcome(
        out, expectation({}, c.exit_code, 0, c.says,
                         made ? std::set<std::string>{"d/crv2.txt"} : std::set<std::string>{}));
    std::string written = drive.read("crv2.txt");
    if (c.exit_code == 0) {
        if (c.rows) {
            std::size_t lines = 0;
            for (char ch : written) lines += ch == '\n';
            EXPECT_EQ(lines, c.rows);
        }
        EXPECT_TRUE(written.empty() || written.back() == '\n');
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CurvesortHostile, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace cogo::test::hostile
