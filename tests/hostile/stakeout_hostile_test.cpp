// stakeout with hostile input: every run ends with "1 " and exit code 1, or with the abort
// status and exit code 0 when the keys run out, never by a signal or a hang, and writes
// nothing outside the points directory but the report file the user named.
#include "tests/hostile/hostile_run.h"

namespace cogo::test::hostile {
namespace {

// Marks a file to leave out. In this table "" is taken already: it means the example's own file.
const std::string kNone = "\x01";
const std::string kDone = "1 \n";
const std::string kAborted = "-1 \nUser aborted program\n";
// COGO_SOURCE_DIR comes from the build. This has to stay above kSession, which calls example()
// while it is initialised: objects at namespace scope in one source are set up in the order they
// are defined.
const std::string kExample = std::string(COGO_SOURCE_DIR) + "/examples/stakeout/";

std::string example(const std::string& relative) { return read_file(kExample + relative); }

// The walk-through session: radial, curve staking and consecutive reports, then the end.
const std::string kSession = example("session.keys");
// A radial stake-out of 10-15 and the end, for drawings whose points are hostile.
const std::string kRadial = "1\nn\n1\n1\n2\n10-15\n" + std::string(40, '\n') + "4\n";

// One row. Points and base have special values: "" copies the example's file and kNone leaves the
// file out. Points has a third, "\x01" followed by "empty", for a file of no bytes. Anything else
// is written as it stands.
struct stakeout_case {
    std::string name;
    std::vector<std::string> args;
    std::string points;  // demo.txt; empty: the example's
    std::string base;    // base.inf; empty: the example's
    std::string keys;
    expectation expect;
    std::function<void(const boxed_drive&)> prepare = nullptr;
    // Added to the environment of the run; used to switch off the screen log for the megabyte
    // answer.
    std::map<std::string, std::string> env = {};
};

std::vector<stakeout_case> cases() {
    const std::vector<std::string> args = {"demo", "4", "3", "3", "1", "0", "1"};
    // The last argument "0" means no report file, so the keys of these rows start at the menu
    // instead of with a file name.
    const std::vector<std::string> no_file = {"demo", "4", "3", "3", "1", "0", "0"};
    const expectation done({kDone}, 1, 0, "", {"d/stakeout.txt"});
    // For input where either end is acceptable: the session may run to its end or use up its keys
    // first. The two ends have different exit codes, 1 and 0, so the code is checked against the
    // status and not against one fixed number.
    const expectation either({kDone, kAborted}, kExitForStatus, 0, "", {"d/stakeout.txt"});
    // 13 characters with the line end. The session begins with this same answer, so
    // kSession.substr(13) is the session without its file name, ready to follow another one.
    const std::string name_answer = "stakeout.txt\n";
    // Over-long report names are expected to be cut to 31 characters: 20000 times "r" gives a file
    // of 31. Rows with garbage or extreme numbers accept either end; rows where the input only
    // fails to parse as a precision still have to finish normally.
    std::vector<stakeout_case> t = {
        {"no_arguments", {}, "", "", kSession, {{kDone}, 1, 0, "Usage: stakeout"}},
        {"six_arguments",
         {"demo", "4", "3", "3", "1", "0"},
         "",
         "",
         kSession,
         {{kDone}, 1, 0, "Usage: stakeout"}},
        {"base_inf_missing", no_file, "", kNone, "k", {{kDone}}},
        {"points_file_missing", no_file, kNone, "", "k", {{kDone}}},
        {"empty_points_file", no_file,
         "\x01"
         "empty",
         "", kRadial, either},
        {"binary_garbage", no_file, garbage(100000, 12), garbage(3000, 13), kRadial, either},
        {"line_of_a_megabyte", no_file, kMegabyte + "\n", "", kRadial, either},
        {"no_line_ends", no_file,
         "70      A                   10        1      5000 5000\r"
         "70      B                   11        1      5100 5100",
         "", kRadial, either},
        {"numbers_at_the_edges", no_file,
         "70      A                   1         1e400                      1e400"
         "                     nan\n"
         "70      B                   2         nan                         -0"
         "                  1e308\n"
         "70      C                   10        -0                     -1e308"
         "                  1e308\n",
         "1e400 nan -0 1e308 -1e308\nnan -1 1e-400 1e400 x@y@\n", kSession, either},
        {"text_for_numbers", no_file, "", "east north x y\nno numbers at all\n", kRadial, either},
        {"precisions_minus_one", {"demo", "-1", "-1", "-1", "1", "0", "1"}, "", "", kSession, done},
        {"precisions_of_a_thousand",
         {"demo", "1000", "1000", "1000", "1", "0", "1"},
         "",
         "",
         kSession,
         done},
        {"precisions_as_text", {"demo", "a", "b", "c", "d", "e", "f"}, "", "", "4\n", {{kDone}}},
        {"long_arguments",
         {"demo", kTenThousand, kTenThousand, kTenThousand, kTenThousand, kTenThousand,
          kTenThousand},
         "",
         "",
         "4\n",
         {{kDone}}},
        {"long_drawing_name",
         {kTenThousand, "4", "3", "3", "1", "0", "0"},
         "",
         "",
         "4\n",
         {{kDone}, 1, 0, "longer than 49 characters"}},
        // Every key costs a screen snapshot, so "far longer" is 20,000 characters here.
        {"answers_of_20000_characters",
         args,
         "",
         "",
         std::string(20000, 'r') + "\n" + std::string(20000, '1') + "\n" + kSession,
         {{kDone, kAborted}, kExitForStatus, 0, "", {"d/" + std::string(31, 'r')}}},
        {"answers_longer_than_their_fields", args, "", "",
         name_answer + "1\n" + std::string(500, 'n') + "\n1\n" + std::string(300, '1') + "\n" +
             std::string(300, '2') + "\n" + std::string(5000, '1') + "\n\n\n\n4\n",
         either},
        {"text_for_numbers_in_answers", args, "", "",
         name_answer + "2\n2\n20\n21\n22\nabc\nnan\n1e400\n-0\n50\n0\n\n\n\n\n4\n", either},
        {"stations_at_the_edges", args, "", "",
         name_answer + "2\n2\n20\n21\n22\n1e400\n-1e308\n0\n1e-320\n1e308\n50\n-0\n0\n" +
             std::string(20, '\n') + "4\n",
         either},
        // Distances that read as 0 (overflow, nan) or lie below it: nothing to stake, one key.
        {"distances_at_the_edges", args, "", "",
         name_answer + "1\ny\n1e400\n1\n1\n2\n\n1\ny\nnan\n1\n1\n2\n\n1\ny\n-1\n1\n1\n2\n\n" +
             "1\ny\n-0\n6\n1\n\n4\n",
         done},
        {"curve_of_one_point", args, "", "",
         name_answer + "2\n2\n20\n20\n20\n0\n50\n0\n" + std::string(30, '\n') +
             "2\n1\n1\n2\n20\n21\n20\n0\n50\n0\n" + std::string(30, '\n') + "4\n",
         either},
        {"points_repeated_and_missing", args, "", "",
         name_answer + "3\n1\n1\n1\n1 1 1 99 x 1-1 15-10\n" + std::string(30, '\n') + "4\n",
         either},
        {"binary_keys", args, "", "", name_answer + garbage(20000, 21), either},
        {"report_in_a_missing_directory",
         args,
         "",
         "",
         "no/such/r.txt\nk" + kSession.substr(13),
         {{kDone}}},
        {"points_file_is_a_directory",
         no_file,
         kNone,
         "",
         "k",
         {{kDone}},
         directory_at("demo.txt")},
        {"report_is_a_directory",
         args,
         "",
         "",
         "r.txt\nk" + kSession.substr(13),
         {{kDone}},
         [](const boxed_drive& d) { fs::create_directory(d.path("r.txt")); }},
        {"report_on_a_full_disk",
         args,
         "",
         "",
         "r.txt\n" + kSession.substr(13),
         {{kDone}, 1, 0, "Couldn't write file <r.txt>."},
         [](const boxed_drive& d) { fs::create_symlink("/dev/full", d.path("r.txt")); }},
        {"status_is_a_directory",
         args,
         "",
         "",
         kSession,
         {{""}, 1, 0, "status file", {"d/stakeout.txt"}},
         directory_at("control")},
        {"status_as_a_link_to_a_device",
         args,
         "",
         "",
         kSession,
         {{kDone}, 1, 0, "", {"d/stakeout.txt"}},
         full_disk_at("control")},
    };
    // A megabyte of keys at the first prompt; without the screen log (a snapshot a key).
    t.push_back({"answer_of_a_megabyte",
                 args,
                 "",
                 "",
                 std::string(1 << 20, 'r') + "\n" + kSession.substr(13),
                 {{kDone}, 1, 0, "", {"d/" + std::string(31, 'r')}},
                 nullptr,
                 {{"COGO_SCREEN_LOG", ""}}});
    // The example's points and base.inf are in place, so the name itself has to be the reason for
    // the refusal, and no report file may appear.
    for (const std::string& name : kEscapingNames)
        t.push_back({"drawing_" + case_name(name),
                     {name, "4", "3", "3", "1", "0", "1"},
                     "",
                     "",
                     kSession,
                     {{kDone}, 1, 0, "is not a plain file name"}});
    // The walk-through cut after every byte: the end of the keys at any prompt is a break.
    for (std::size_t k = 0; k < kSession.size(); ++k) {
        // The first cuts fall inside the file name, so each beginning of it is permitted, from d/s
        // for one character to d/stakeout.txt for all 12. The same set serves the later cuts,
        // where only the full name can have been typed.
        std::set<std::string> reports;
        for (std::size_t n = 1; n <= 12; ++n) reports.insert("d/" + kSession.substr(0, n));
        // Every cut is a run of its own, so a longer session.keys adds one program start per byte.
        t.push_back({"session_cut_after_" + std::to_string(k),
                     args,
                     "",
                     "",
                     kSession.substr(0, k),
                     {{kAborted}, 0, 0, "Program aborted.", reports}});
    }
    // The counterpart of the cuts: the loop stops one byte short of the full session, and only
    // this row expects it to finish.
    t.push_back({"whole_session", args, "", "", kSession, done});
    return t;
}

void PrintTo(const stakeout_case& c, std::ostream* os) { *os << c.name; }

class StakeoutHostile : public ::testing::TestWithParam<stakeout_case> {};

TEST_P(StakeoutHostile, EndsCleanly) {
    const stakeout_case& c = GetParam();
    boxed_drive drive;
    // The marker for an empty file is written as two literals on purpose. A \x escape takes in all
    // hex digits that follow, and the "e" of "empty" is one, so a single literal would hold a
    // different first character.
    if (c.points.empty())
        drive.write("acad/zpr/points/demo.txt", example("drive/acad/zpr/points/demo.txt"));
    else if (c.points ==
             "\x01"
             "empty")
        drive.write("acad/zpr/points/demo.txt", "");
    else if (c.points != kNone)
        drive.write("acad/zpr/points/demo.txt", c.points);
    // Unlike the points, base has no marker for an empty file: "" gives the example's base.inf.
    if (c.base != kNone)
        drive.write("base.inf", c.base.empty() ? example("drive/base.inf") : c.base);
    // Follows the writes so that a directory or link can be put at a name the row left free, such
    // as demo.txt with kNone.
    if (c.prepare) c.prepare(drive);
    // Most rows pass no extra environment; the map is empty then.
    run_outcome out = run_boxed(drive, "stakeout", c.args, c.keys, c.env);
    expect_outcome(out, c.expect);
}

INSTANTIATE_TEST_SUITE_P(Table, StakeoutHostile, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace cogo::test::hostile
