// segnote with hostile input: every run ends with "0\n<tags>" or "1\n<tags>", exit code 1,
// a DXF file that is complete or untouched, and nothing written outside the points
// directory. Precisions and layouts come from base.inf, so that is where they go wild.
#include "tests/hostile/hostile_run.h"

namespace cogo::test::hostile {
namespace {

const std::string kNone = "\x01";  // file left out

// Label settings: line 1 (north rotation, length decimals, angle precision, arrows, width
// factor, oblique), then the other lines with line tag 7 and curve tag 9, automatic modes.
std::string settings(const std::string& line1 = "0 2 3 1 1 0", const std::string& layouts = "0") {
    // The same layouts value goes into both the line and the curve block, so one argument spoils
    // both. The tags 7 and 9 set here are the "7 9" that the expected status lines repeat.
    return line1 + "\n0.5 1 0.3048 2 1\n'\nm\n2\nL\n7\n" + layouts + "\nS\n2\nC\n9\n" + layouts +
           "\nB\n";
}
// Two lines with four numbers each and two curves with five. The small ones put short lengths next
// to ordinary ones.
const std::string kLabels = "L 0 0 100 0\nL 0 0 1 1\nC 0 0 50 0 1.5\nC 0 0 1 0 0.1\n";

// One row: base.inf, the labels and the expected end. Either file may be kNone to leave it out,
// while "" makes an empty one. Fields are filled by position, and those from dxf_written on may be
// omitted.
struct segnote_case {
    std::string name;
    std::vector<std::string> args;
    std::string base;
    std::string labels;
    expectation expect;
    bool dxf_written = true;
    std::function<void(const boxed_drive&)> prepare = nullptr;
    bool needs_permissions = false;
};

std::vector<segnote_case> cases() {
    const std::vector<std::string> args = {"1", "0.2", "LBL", "ROMANS"};
    // A failure after the settings were read still reports their tags. Rows that stop on bad
    // arguments or on a base.inf that cannot be used expect "0 0" instead, so the tags show how
    // far the run got.
    const std::string failed = "0\n7 9\n";
    // Leaves the tags open, for rows where base.inf is garbage or only the success itself matters.
    expectation done({"1\n*"});
    // Text in place of numbers still ends in success, but a value that is not finite fails the
    // whole run and leaves no DXF file; a text size of 1e308 ends the same way. An empty
    // labels.txt is a success with a complete DXF file. In dxf_as_a_link_to_a_device the DXF file
    // must read back complete under its own name, which it could not do if the output had gone
    // through the link to the device.
    std::vector<segnote_case> t = {
        {"no_arguments", {}, settings(), kLabels, {{"0\n0 0\n"}, 1, 0, "Usage: segnote"}, false},
        {"three_arguments",
         {"1", "1", "L"},
         settings(),
         kLabels,
         {{"0\n0 0\n"}, 1, 0, "Usage: segnote"},
         false},
        {"base_inf_missing", args, kNone, kLabels, {{"0\n0 0\n"}, 1, 0, "base.inf"}, false},
        {"labels_missing", args, settings(), kNone, {{failed}, 1, 0, "missing"}, false},
        {"empty_labels", args, settings(), "", {{"1\n7 9\n"}}},
        {"empty_base_inf", args, "", kLabels, done},
        {"garbage_base_inf", args, garbage(5000, 11), kLabels, done},
        {"garbage_labels", args, settings(), garbage(40000, 5), done},
        {"line_of_a_megabyte", args, settings(), "L " + kMegabyte + "\n" + kLabels, done},
        {"base_inf_line_of_a_megabyte", args, kMegabyte + "\n" + settings(), kLabels, done},
        {"no_line_ends", args, settings(), "L 0 0 100 0\rC 0 0 50 0 1.5", done},
        {"numbers_at_the_edges",
         args,
         settings(),
         "L 1e400 nan 1e308 -1e308\nL -0 -0 -0 -0\nC 0 0 1e400 nan 1\nC 1e308 1e308 1e308 0 "
         "6.3\nL -1e308 0 1e308 0\nC 0 0 -5 1 2\nC 0 0 1e-320 0 1\n",
         {{failed}, 1, 0, "not a finite number"},
         false},
        {"text_for_numbers", args, settings(), "L east north x y\nC a b c d e\n", done},
        {"precisions_minus_one", args, settings("0 -1 -1 1 1 0"), kLabels, done},
        {"precisions_of_a_thousand", args, settings("0 1000 1000 1 1 0"), kLabels, done},
        {"settings_at_the_edges", args, settings("1e400 nan 99999999999 -0 1e308 nan", "99"),
         kLabels, done},
        {"layouts_minus_one", args, settings("0 2 3 1 1 0", "-1"), kLabels, done},
        {"arguments_at_the_edges", {"1e400", "nan", "L", "S"}, settings(), kLabels, done},
        {"huge_text_size",
         {"1e308", "1e308", "L", "S"},
         settings(),
         kLabels,
         {{failed}, 1, 0, "not a finite number"},
         false},
        {"long_arguments",
         {kTenThousand, kTenThousand, kTenThousand, kTenThousand},
         settings(),
         kLabels,
         done},
        {"layer_with_line_end",
         {"1", "1", "A\nB", "S"},
         settings(),
         kLabels,
         {{"0\n0 0\n"}, 1, 0, "line end"},
         false},
        {"labels_is_a_directory",
         args,
         settings(),
         kNone,
         {{failed}, 1, 0, "missing"},
         false,
         directory_at("labels.txt")},
        {"base_inf_is_a_directory",
         args,
         kNone,
         kLabels,
         {{"0\n0 0\n"}, 1, 0, "base.inf"},
         false,
         [](const boxed_drive& d) { fs::create_directory(d.path("base.inf")); }},
        {"dxf_is_a_directory",
         args,
         settings(),
         kLabels,
         {{failed}, 1, 0, "Couldn't open file"},
         false,
         directory_at("zprlbls.dxf")},
        {"dxf_as_a_link_to_a_device",
         args,
         settings(),
         kLabels,
         {{"1\n*"}, 1, 0},
         true,
         full_disk_at("zprlbls.dxf")},
        {"points_directory_read_only",
         args,
         settings(),
         kLabels,
         {{}, 1, 0, "Couldn't open file"},
         false,
         read_only_points(),
         true},
        {"status_is_a_directory",
         args,
         settings(),
         kLabels,
         {{""}, 1, 0, "status file"},
         true,
         directory_at("control")},
        {"status_as_a_link_to_a_device",
         args,
         settings(),
         kLabels,
         {{"1\n*"}, 1, 0},
         true,
         full_disk_at("control")},
    };
    return t;
}

// Picked up by GoogleTest through argument-dependent lookup, so it has to stay in the namespace of
// the row type.
void PrintTo(const segnote_case& c, std::ostream* os) { *os << c.name; }

class SegnoteHostile : public ::testing::TestWithParam<segnote_case> {};

TEST_P(SegnoteHostile, EndsCleanly) {
    const segnote_case& c = GetParam();
    // For root the read-only directory would still be writable, and the expected "Couldn't open
    // file" would not appear.
    if (c.needs_permissions && running_as_root()) GTEST_SKIP() << "root writes anyway";
    boxed_drive drive;
    // base.inf lies at the root of the drive, labels.txt in the points directory; a fault in one
    // place leaves the other usable.
    if (c.base != kNone) drive.write("base.inf", c.base);
    if (c.labels != kNone) drive.write("acad/zpr/points/labels.txt", c.labels);
    // Runs last before the program, as its faults may occupy a name left free above or close the
    // points directory to writing.
    if (c.prepare) c.prepare(drive);
    run_outcome out = run_boxed(drive, "segnote", c.args, "");
    expect_outcome(out, c.expect);
    // The status alone is not enough: a run may fail to write its status (status_is_a_directory)
    // and still have to leave a complete DXF file.
    if (c.dxf_written) {
        expect_complete_dxf(drive.read("acad/zpr/points/zprlbls.dxf"));
    } else if (!c.prepare) {
        // Rows with a prepare step are left out, because the fault may sit at this very name, as
        // in dxf_is_a_directory.
        EXPECT_FALSE(drive.exists("acad/zpr/points/zprlbls.dxf"));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SegnoteHostile, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace cogo::test::hostile
