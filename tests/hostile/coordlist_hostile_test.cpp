// coordlist with hostile input: every run ends with "1 " and exit code 1, or with the abort
// status and exit code 0 when the keys run out, never by a signal or a hang, and writes
// nothing outside the points directory but the report file the user named.
#include "tests/hostile/hostile_run.h"

namespace cogo::test::hostile {
namespace {

// One control byte marks a file that must not be created. An empty string cannot do that job,
// because the empty_points_file case needs it for a file that exists with no bytes in it.
const std::string kNone = "\x01";
// Compared byte for byte with the status file, so the blank before the line end counts.
const std::string kDone = "1 \n";
// The leading "-1 " also decides the exit code: under kExitForStatus, expect_outcome wants 0 after
// a status that begins this way and 1 after any other.
const std::string kAborted = "-1 \nUser aborted program\n";

// Builds one points row by padding to fixed columns, counted from 0: code at 0, description at 8,
// number at 28, the constant 100.5 at 38, x at 50, y at 74 up to the line end.
std::string point(const std::string& code, const std::string& number, const std::string& x,
                  const std::string& y) {
    std::string l = code;
    // resize cuts as well as pads, so a code longer than 8 characters loses its tail and the later
    // columns stay in place.
    l.resize(8, ' ');
    l += "DESC";
    l.resize(28, ' ');
    l += number;
    l.resize(38, ' ');
    l += "100.5";
    l.resize(50, ' ');
    l += x;
    l.resize(74, ' ');
    return l + y + "\n";
}
// Twelve well-formed rows, numbered 1 to 12, for the cases whose fault lies elsewhere. The range
// "1-5 9" in kSession picks numbers that exist here.
std::string points() {
    std::string p;
    // Odd numbers get code "70", even ones "POINT". Row 5 has x 52.500000 and y 16.250000, as
    // to_string writes six decimals.
    for (int i = 1; i <= 12; ++i)
        p += point(i % 2 ? "70" : "POINT", std::to_string(i), std::to_string(i * 10.5),
                   std::to_string(i * 3.25));
    return p;
}
// A report file, a range of points, the key at the end of the listing.
const std::string kSession = "r.txt\ry\r1-5 9\r\r";

// One row of the table. The rows fill it by position, so the order of the fields matters; the last
// two have defaults and can be left off.
struct coordlist_case {
    std::string name;
    std::vector<std::string> args;
    // Bytes of dwg.txt in the points directory, or kNone for no such file.
    std::string points;
    std::string base;
    std::string keys;
    expectation expect;
    // Runs after the points and base files are written. A case that puts a directory at dwg.txt
    // therefore sets points to kNone, or the name would already be taken by a file.
    std::function<void(const boxed_drive&)> prepare = nullptr;
    // Laid over the variables run_boxed sets, so an entry here wins over the default of the same
    // name.
    std::map<std::string, std::string> env = {};
};

// Builds the table in three parts: the fixed rows, one row per escaping drawing name, and one row
// per cut of the key session. Names must be unique, since they become gtest names.
std::vector<coordlist_case> cases() {
    const std::vector<std::string> args = {"dwg", "7", "3", "1", "0", "1", "0"};
    // Differs from args only in the sixth argument. The cases that use args start their keys with
    // a report name; those that use this one do not.
    const std::vector<std::string> no_file = {"dwg", "7", "3", "1", "0", "0", "0"};
    const std::string base = "0 0 0 0 0\n";
    // For input where either ending is acceptable. The exit code must still agree with the status
    // found: 0 with kAborted, 1 with kDone.
    const expectation either({kDone, kAborted}, kExitForStatus);
    const std::string many_keys(300, '\r');
    // A bare {{kDone}} means exit code 1, no signal, no text checked and no new file allowed
    // outside the points directory. A file name in the last place is permitted, not required. The
    // 5000-letter report name is expected as its first 31 characters. The status text "" fits a
    // control entry that is no regular file, which is read as empty; an empty list would instead
    // demand that no control entry exists.
    std::vector<coordlist_case> t = {
        {"no_arguments", {}, points(), base, kSession, {{kDone}, 1, 0, "Usage: coordlist"}},
        {"six_arguments",
         {"dwg", "7", "3", "1", "0", "1"},
         points(),
         base,
         kSession,
         {{kDone}, 1, 0, "Usage: coordlist"}},
        {"base_inf_missing", no_file, points(), kNone, "k", {{kDone}}},
        {"points_file_missing", no_file, kNone, base, "k", {{kDone}}},
        {"empty_points_file", no_file, "", base, "k", {{kDone}}},
        {"binary_garbage", no_file, garbage(100000, 31), garbage(2000, 32), many_keys, either},
        {"line_of_a_megabyte", no_file, kMegabyte + "\n" + points(), base, many_keys + many_keys,
         either},
        {"no_line_ends",
         no_file,
         point("70", "1", "1", "2").substr(0, 90) + "\r" + point("70", "2", "3", "4").substr(0, 90),
         base,
         "\r\r\r",
         {{kDone}}},
        {"numbers_at_the_edges",
         no_file,
         point("70", "1", "1e400", "nan") + point("70", "2", "-0", "-1e308") +
             point("-1e400", "3", "inf", "1e308"),
         "1e400 nan -0 1e308 -1e308\n",
         many_keys,
         {{kDone}}},
        {"text_for_numbers",
         no_file,
         point("code", "x", "east", "north"),
         "a b c d e\n",
         "\r\r\r",
         {{kDone}}},
        {"precisions_minus_one",
         {"dwg", "7", "-1", "1", "0", "0", "1"},
         points(),
         base,
         "\r\r",
         {{kDone}}},
        {"precisions_of_a_thousand",
         {"dwg", "7", "1000", "1", "0", "0", "1"},
         points(),
         base,
         "\r\r",
         {{kDone}}},
        {"types_at_the_edges",
         {"dwg", "-1", "nan", "1e400", "x", "y", "99999999999"},
         points(),
         base,
         many_keys,
         {{kDone}}},
        {"long_arguments",
         {kTenThousand, kTenThousand, kTenThousand, kTenThousand, kTenThousand, kTenThousand,
          kTenThousand},
         points(),
         base,
         many_keys,
         {{kDone}}},
        {"long_drawing_name",
         {kTenThousand, "7", "3", "1", "0", "0", "1"},
         points(),
         base,
         "k",
         {{kDone}}},
        {"answers_far_longer_than_their_fields",
         args,
         points(),
         base,
         std::string(5000, 'r') + "\r" + std::string(5000, 'y') + "\r" + std::string(5000, '1') +
             "\r" + many_keys,
         {{kDone}, 1, 0, "", {"d/" + std::string(31, 'r')}}},
        {"range_of_huge_numbers",
         args,
         points(),
         base,
         "r.txt\ry\r1-99999999999999999999999 -5 5- 3-1 ---\r" + many_keys,
         {{kDone}, 1, 0, "", {"d/r.txt"}}},
        {"binary_keys",
         args,
         points(),
         base,
         "r.txt\r" + garbage(20000, 33),
         {{kDone, kAborted}, kExitForStatus, 0, "", {"d/r.txt"}}},
        // Type 8 lists the area points file points.txt, whatever the drawing name.
        {"area_file_of_garbage",
         {"../../x", "8", "3", "1", "0", "0", "1"},
         kNone,
         base,
         many_keys,
         {{kDone}},
         [](const boxed_drive& d) { write_file(d.points_path("points.txt"), garbage(50000, 41)); }},
        {"area_file_missing",
         {"dwg", "8", "3", "1", "0", "0", "1"},
         points(),
         base,
         "k",
         {{kDone}}},
        {"report_in_a_missing_directory",
         args,
         points(),
         base,
         "no/such/r.txt\rk" + many_keys,
         {{kDone}}},
        {"points_file_is_a_directory",
         no_file,
         kNone,
         base,
         "k",
         {{kDone}},
         directory_at("dwg.txt")},
        {"report_is_a_directory",
         args,
         points(),
         base,
         "r.txt\rk" + many_keys,
         {{kDone}},
         [](const boxed_drive& d) { fs::create_directory(d.path("r.txt")); }},
        {"report_on_a_full_disk",
         args,
         points(),
         base,
         kSession,
         {{kDone}, 1, 0, "Couldn't write file <r.txt>."},
         [](const boxed_drive& d) { fs::create_symlink("/dev/full", d.path("r.txt")); }},
        {"status_is_a_directory",
         args,
         points(),
         base,
         kSession,
         {{""}, 1, 0, "status file", {"d/r.txt"}},
         directory_at("control")},
        {"status_as_a_link_to_a_device",
         args,
         points(),
         base,
         kSession,
         {{kDone}, 1, 0, "", {"d/r.txt"}},
         full_disk_at("control")},
    };
    // A megabyte of keys at the first prompt; without the screen log (a snapshot a key).
    t.push_back({"answer_of_a_megabyte",
                 args,
                 points(),
                 base,
                 kMegabyte + "\ry\r" + std::string(20000, '1') + "\r" + many_keys,
                 {{kDone}, 1, 0, "", {"d/" + std::string(31, '9')}},
                 nullptr,
                 {{"COGO_SCREEN_LOG", ""}}});
    // case_name spells out the punctuation, since gtest names take only letters, digits and
    // underscores: "../escape" becomes drawing_DotDotSlashescape.
    for (const std::string& name : kEscapingNames)
        t.push_back({"drawing_" + case_name(name),
                     {name, "7", "3", "1", "0", "0", "1"},
                     points(),
                     base,
                     "k",
                     {{kDone}}});
    // The session cut after every byte: the end of the keys at any prompt is a break.
    for (std::size_t k = 0; k < kSession.size(); ++k)
        t.push_back({"session_cut_after_" + std::to_string(k),
                     args,
                     points(),
                     base,
                     kSession.substr(0, k),
                     {{kAborted}, 0, 0, "Program aborted.", {"d/r.txt"}}});
    // The cuts stop one byte short of the full 15, so the longest still lacks the final return and
    // must abort with exit code 0. Only the complete session reaches kDone and exit code 1.
    t.push_back(
        {"whole_session", args, points(), base, kSession, {{kDone}, 1, 0, "", {"d/r.txt"}}});
    return t;
}

// gtest finds this by argument lookup, so it must stay in the namespace of the struct. Printing
// just the name keeps garbage and megabyte strings out of the messages.
void PrintTo(const coordlist_case& c, std::ostream* os) { *os << c.name; }

class CoordlistHostile : public ::testing::TestWithParam<coordlist_case> {};

// Each case gets its own drive. The files and the fault must be in place before run_boxed, which
// lists the drive just before the start and reports only what appears after that.
TEST_P(CoordlistHostile, EndsCleanly) {
    const coordlist_case& c = GetParam();
    boxed_drive drive;
    // The name matches the first argument "dwg" of most rows; rows with another drawing name still
    // get this file.
    if (c.points != kNone) drive.write("acad/zpr/points/dwg.txt", c.points);
    // Goes in the root of the drive, which is also the current directory of the run.
    if (c.base != kNone) drive.write("base.inf", c.base);
    if (c.prepare) c.prepare(drive);
    run_outcome out = run_boxed(drive, "coordlist", c.args, c.keys, c.env);
    // Kept last: a failed ASSERT inside the helper returns from the helper only, so statements
    // after it would still run.
    expect_outcome(out, c.expect);
}

// The lambda uses the case name as the test suffix, so a single row can be picked with a gtest
// filter.
INSTANTIATE_TEST_SUITE_P(Table, CoordlistHostile, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace cogo::test::hostile
