// parcelrep with hostile input: every run ends with its message and "1 " (exit code 1), or
// with the abort status (exit code 0) when the keys run out; the report file is the one
// the user named in the current directory, and nothing else is written outside the points
// directory.
#include "tests/hostile/hostile_run.h"

namespace cogo::test::hostile {
namespace {

// Leaves a file out. It cannot be "", which stands for a file that exists and is empty
// (empty_lot_file, empty_base_inf).
const std::string kNone = "\x01";
const std::string kDone = "1 \n";
// Expected when the keys end before the program does; it goes with exit code 0, while kDone goes
// with 1.
const std::string kAborted = "-1 \nUser aborted program\n";
const std::string kBase = "0 0 0 0 0\n0 1 100 2 ft@m@\n";
// One lot whose corners span 100 by 150, which with straight sides gives the stated area of
// 15000.00 and perimeter of 500.00. The last corner carries a non-zero third value, so that field
// is exercised by every row using these lots.
const std::string kLots =
    "LOT\nLOT 1\nArea 15000.00\nPerimeter 500.00\n5000 5000 0\n5100 5000 0\n5100 5150 0\n"
    "5000 5150 0.5\nEND\n";
const std::string kKeys(200, 'k');  // enough for every pause

// One row: two input files, the typed keys and the expected end. Either file may be kNone. The
// rows fill the fields by position, so their order here is part of the table.
struct parcelrep_case {
    std::string name;
    std::vector<std::string> args;
    std::string base;
    std::string lots;
    std::string keys;
    expectation expect;
    std::function<void(const boxed_drive&)> prepare = nullptr;
    bool needs_permissions = false;
};

std::vector<parcelrep_case> cases() {
    const std::vector<std::string> args = {"dwg", "3", "2", "2", "0", "0"};
    // Differs from args only in the last argument. With "1" there the program asks for a report
    // name, so the keys of these rows begin with a name and a line end before the keys for the
    // pauses.
    const std::vector<std::string> to_file = {"dwg", "3", "2", "2", "0", "1"};
    expectation done({kDone});
    // The last set names the report files a run may leave. It permits rather than demands them:
    // the cut sessions below list several names for a single run.
    expectation to_r({kDone}, 1, 0, "", {"d/r.txt"});
    // A megabyte is typed as the report name, yet the file expected is only 149 characters long.
    const std::string cut(149, '9');  // the answer as kept
    // Longer or wilder lot files get more keys (2000, or three times kKeys), so that the run ends
    // by itself and not for want of a key. In report_name_with_a_nul the length 26 is passed
    // explicitly: built from the bare literal, the string would stop at the NUL after "r.txt" and
    // the path behind it would never reach the program.
    std::vector<parcelrep_case> t = {
        {"no_arguments", {}, kBase, kLots, kKeys, {{kDone}, 1, 0, "Usage: parcelrep"}},
        {"five_arguments",
         {"dwg", "3", "2", "2", "0"},
         kBase,
         kLots,
         kKeys,
         {{kDone}, 1, 0, "Usage: parcelrep"}},
        {"base_inf_missing", args, kNone, kLots, kKeys, {{kDone}, 1, 0, "base.inf"}},
        {"lot_file_missing", args, kBase, kNone, kKeys, {{kDone}, 1, 0, "doesn't exist"}},
        {"empty_lot_file", args, kBase, "", kKeys, done},
        {"empty_base_inf", args, "", kLots, kKeys, done},
        {"binary_garbage", args, garbage(3000, 8), garbage(60000, 6), kKeys + kKeys + kKeys, done},
        {"line_of_a_megabyte", args, kBase, "LOT\n" + kMegabyte + "\n" + kLots,
         std::string(2000, 'k'), done},
        {"corner_of_a_megabyte", args, kBase,
         "LOT\nL\nArea 1\nPerimeter 1\n" + kMegabyte + "\nEND\n", std::string(2000, 'k'), done},
        {"no_line_ends", args, kBase, "LOT\rLOT 1\rArea 1\rPerimeter 1\r1 1 0\r2 2 0\rEND", kKeys,
         done},
        {"numbers_at_the_edges", args, "1e400 nan -0 1e308 -1e308\nnan 1e400 -0 1e308 x\n",
         "LOT\nLOT 1\nArea 1e400\nPerimeter nan\n1e308 1e308 1\n-1e308 -1e308 -1\n-0 -0 nan\n"
         "1e400 1 1e400\nEND\n",
         kKeys, done},
        {"text_for_numbers", args, "east north x\nno numbers\n",
         "LOT\nLOT 1\nArea big\nPerimeter long\neast north bulge\nx y z\nEND\n", kKeys, done},
        {"precisions_minus_one", {"dwg", "-1", "-1", "-1", "0", "0"}, kBase, kLots, kKeys, done},
        {"precisions_of_a_thousand",
         {"dwg", "1000", "1000", "1000", "0", "0"},
         kBase,
         kLots,
         kKeys,
         done},
        {"precisions_as_text", {"dwg", "deg", "len", "nan", "x", "y"}, kBase, kLots, kKeys, done},
        {"long_arguments",
         {kTenThousand, kTenThousand, kTenThousand, kTenThousand, kTenThousand, kTenThousand},
         kBase,
         kLots,
         kKeys,
         {{kDone}, 1, 0, "doesn't exist"}},
        {"report_name_of_a_megabyte",
         to_file,
         kBase,
         kLots,
         kMegabyte + "\n" + kKeys,
         {{kDone}, 1, 0, "", {"d/" + cut}}},
        {"report_name_with_a_nul",
         to_file,
         kBase,
         kLots,
         std::string("r.txt\0/../../../../escape\n", 26) + kKeys,
         {{kDone}, 1, 0, "", {"d/r.txt"}}},
        {"report_in_a_missing_directory",
         to_file,
         kBase,
         kLots,
         "no/such/r.txt\n" + kKeys,
         {{kDone}, 1, 0, "Couldn't open file <no/such/r.txt> for writing."}},
        {"lot_file_is_a_directory",
         args,
         kBase,
         kNone,
         kKeys,
         {{kDone}, 1, 0, "doesn't exist"},
         directory_at("dwg.lts")},
        {"base_inf_is_a_directory",
         args,
         kNone,
         kLots,
         kKeys,
         {{kDone}, 1, 0, "base.inf"},
         [](const boxed_drive& d) { fs::create_directory(d.path("base.inf")); }},
        {"report_is_a_directory",
         to_file,
         kBase,
         kLots,
         "r.txt\n" + kKeys,
         {{kDone}, 1, 0, "Couldn't open file <r.txt> for writing."},
         [](const boxed_drive& d) { fs::create_directory(d.path("r.txt")); }},
        {"report_on_a_full_disk",
         to_file,
         kBase,
         kLots,
         "r.txt\n" + kKeys,
         {{kDone}, 1, 0, "Couldn't write file <r.txt>."},
         [](const boxed_drive& d) { fs::create_symlink("/dev/full", d.path("r.txt")); }},
        {"report_in_a_read_only_directory",
         to_file,
         kBase,
         kLots,
         "r.txt\n" + kKeys,
         {{kDone}, 1, 0, "Couldn't open file <r.txt> for writing."},
         [](const boxed_drive& d) { chmod(d.root().c_str(), 0555); },
         true},
        {"status_is_a_directory",
         args,
         kBase,
         kLots,
         kKeys,
         {{""}, 1, 0, "status file"},
         directory_at("control")},
        {"status_as_a_link_to_a_device",
         args,
         kBase,
         kLots,
         kKeys,
         {{kDone}, 1, 0},
         full_disk_at("control")},
    };
    // Both input files are in place here, so the drawing name is the only thing left to refuse.
    // case_name turns each name into something usable in a test name, and no report file is
    // permitted.
    for (const std::string& name : kEscapingNames)
        t.push_back({"drawing_" + case_name(name),
                     {name, "3", "2", "2", "0", "0"},
                     kBase,
                     kLots,
                     kKeys,
                     {{kDone}, 1, 0, "not a plain file name"}});
    // The keys cut after every byte: the end of the keys at the name or a pause is a break.
    std::string session = "r.txt\n";
    std::string lots;
    // The cut sessions hold at most two keys for the pauses, so with this many lots the program is
    // still waiting for a key when the input ends.
    for (int i = 0; i < 6; ++i) lots += kLots;  // more than two pauses
    // The session is 6 bytes long, so k runs from 0 to 9. Values 0 to 8 take that many bytes of
    // "r.txt\nkk"; 9 is the uncut run, which has to finish normally.
    for (std::size_t k = 0; k <= session.size() + 3; ++k) {
        bool whole = k == session.size() + 3;
        std::string keys = whole ? session + kKeys : (session + "kk").substr(0, k);
        // With k from 1 to 4 the name itself is cut, so its shorter forms are permitted too: k = 3
        // types "r.t", which may leave d/r.t. From k = 5 the whole name has been typed and d/r.txt
        // is the only file allowed.
        t.push_back({"keys_cut_after_" + std::to_string(k), to_file, kBase, lots, keys,
                     whole ? to_r
                           : expectation({kAborted}, 0, 0, "Program aborted.",
                                         k >= session.size() - 1 || k == 0
                                             ? std::set<std::string>{"d/r.txt"}
                                             : std::set<std::string>{"d/r", "d/r.", "d/r.t",
                                                                     "d/r.tx", "d/r.txt"})});
    }
    return t;
}

// Names the row in failure messages; the default output would be the bytes of the object.
void PrintTo(const parcelrep_case& c, std::ostream* os) { *os << c.name; }

class ParcelrepHostile : public ::testing::TestWithParam<parcelrep_case> {};

TEST_P(ParcelrepHostile, EndsCleanly) {
    const parcelrep_case& c = GetParam();
    if (c.needs_permissions && running_as_root()) GTEST_SKIP() << "root writes anyway";
    boxed_drive drive;
    if (c.base != kNone) drive.write("base.inf", c.base);
    // The name is fixed to the first argument of most rows, "dwg". A row with another drawing
    // name, such as long_arguments, therefore finds no lot file and expects "doesn't exist".
    if (c.lots != kNone) drive.write("acad/zpr/points/dwg.lts", c.lots);
    // Has to come after both writes: report_in_a_read_only_directory takes the write permission
    // from the drive's root, and base.inf could no longer be created there.
    if (c.prepare) c.prepare(drive);
    run_outcome out = run_boxed(drive, "parcelrep", c.args, c.keys);
    expect_outcome(out, c.expect);
}

// Shows each row under its own name instead of an index; GoogleTest refuses duplicate names, so
// the generated ones carry a prefix or a number.
INSTANTIATE_TEST_SUITE_P(Table, ParcelrepHostile, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace cogo::test::hostile
