// nodedxf with hostile input: every run ends with "0" or "1 <next number>", exit code 1, a
// DXF file that is complete or untouched, and nothing written outside the points directory.
#include "tests/hostile/hostile_run.h"

namespace cogo::test::hostile {
namespace {

// A one-byte marker rather than "", because an empty points.pnt is a case of its own (empty_list).
const std::string kNone = "\x01";  // no points.pnt

// One row of the table. Rows are brace-initialised by position, so a field added anywhere but at
// the end shifts the values of the rows below. The name becomes part of the test name, so it has
// to be unique and made of letters, digits and underscores.
struct nodedxf_case {
    std::string name;
    std::vector<std::string> args;
    std::string list;
    expectation expect;
    bool dxf_written = true;  // complete; otherwise absent (or the fault left in place)
    std::function<void(const boxed_drive&)> prepare = nullptr;
    // Set on rows that depend on mode bits, which root is not held to.
    bool needs_permissions = false;
};

std::vector<nodedxf_case> cases() {
    const std::vector<std::string> args = {"1", "0.2", "PTS", "5"};
    expectation done({"1 *"});
    // Where the answer is given in full, it is the start number plus the points taken from the
    // list: start 5 gives "1 5" for an empty list and "1 6" for one point. The starts "-0" and
    // "next" count as 0, so one point there gives "1 1".
    std::vector<nodedxf_case> t = {
        {"no_arguments", {}, "1 1 a\n", {{"0\n"}, 1, 0, "Usage: nodedxf"}, false},
        {"three_arguments", {"1", "1", "L"}, "1 1 a\n", {{"0\n"}, 1, 0, "Usage: nodedxf"}, false},
        {"list_missing", args, kNone, {{"0\n"}, 1, 0, "points file is missing"}, false},
        {"empty_list", args, "", {{"1 5\n"}}},
        {"binary_garbage", args, garbage(30000, 3), done},
        {"line_of_a_megabyte", args, kMegabyte + "\n1 2 x\n", done},
        {"description_of_a_megabyte", args, "1 2 " + kMegabyte + "\n", {{"1 6\n"}}},
        {"no_line_ends", args, "1 2 a\r3 4 b\r5 6 c", done},
        {"numbers_at_the_edges", args, "1e400 nan a\n-0 -1e-400 b\ninf 0x1p3 c\n1e308 -1e308 d\n",
         done},
        {"text_for_numbers", args, "east north tree\nx y\n", done},
        {"scale_and_size_at_the_edges", {"1e400", "nan", "L", "-0"}, "1 2 a\n", {{"1 1\n"}}},
        {"huge_scale", {"1e308", "1e308", "L", "1"}, "1e308 1e308 a\n", {{"1 2\n"}}},
        {"text_arguments", {"big", "small", "", "next"}, "1 2 a\n", {{"1 1\n"}}},
        {"number_past_the_int_range", {"1", "1", "L", "99999999999999999999"}, "1 2 a\n", done},
        {"long_arguments",
         {kTenThousand, kTenThousand, kTenThousand, kTenThousand},
         "1 2 a\n",
         done},
        {"layer_with_line_ends", {"1", "1", "A\nB\r\n", "1"}, "1 2 a\n", done},
        {"list_is_a_directory",
         args,
         kNone,
         {{"0\n"}, 1, 0, "points file is missing"},
         false,
         directory_at("points.pnt")},
        {"dxf_is_a_directory",
         args,
         "1 2 a\n",
         {{"0\n"}, 1, 0, "Couldn't open file"},
         false,
         directory_at("zprpnts.dxf")},
        {"points_directory_read_only",
         args,
         "1 2 a\n",
         {{}, 1, 0, "Couldn't open file"},
         false,
         read_only_points(),
         true},
        {"status_is_a_directory",
         args,
         "1 2 a\n",
         {{""}, 1, 0, "status file"},
         true,
         directory_at("control")},
        {"status_as_a_link_to_a_device",
         args,
         "1 2 a\n",
         {{"1 *"}, 1, 0},
         true,
         full_disk_at("control")},
    };
    return t;
}

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be shown as
// raw bytes.
void PrintTo(const nodedxf_case& c, std::ostream* os) { *os << c.name; }

class NodedxfHostile : public ::testing::TestWithParam<nodedxf_case> {};

TEST_P(NodedxfHostile, EndsCleanly) {
    const nodedxf_case& c = GetParam();
    if (c.needs_permissions && running_as_root()) GTEST_SKIP() << "root writes anyway";
    boxed_drive drive;
    if (c.list != kNone) drive.write("acad/zpr/points/points.pnt", c.list);
    // Comes after the write above, because a fault may make the points directory read-only.
    if (c.prepare) c.prepare(drive);
    run_outcome out = run_boxed(drive, "nodedxf", c.args, "");
    expect_outcome(out, c.expect);
    if (c.dxf_written) {
        expect_complete_dxf(drive.read("acad/zpr/points/zprpnts.dxf"));
    } else if (!c.prepare) {
        // Checked only when there was no prepare step, since that step may itself have put
        // something at this name, as in dxf_is_a_directory.
        EXPECT_FALSE(drive.exists("acad/zpr/points/zprpnts.dxf"));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NodedxfHostile, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace cogo::test::hostile
