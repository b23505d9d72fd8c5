// What the user sees: menus with their defaults, prompts and their messages, the report
// pages, the printer dialogue, and the ends of a session, through the screen log.
#include <gtest/gtest.h>

#include "tests/stakeout/stakeout_run.h"

namespace cogo::test {
namespace {

std::string pt_line(const char* number, const char* description, double x, double y) {
    return point_line("POINT", description, number, "1.00", x, y);
}

class StakeoutScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string lines = pt_line("1", "OCCUPIED", 1000, 1000) + pt_line("2", "BACK", 1000, 1100);
        for (int i = 3; i <= 12; ++i)
            lines += pt_line(std::to_string(i).c_str(), "STAKE", 1000 + 10 * i, 1000);
        s.points("site", lines);
        s.base("0 0 0 0 0\n0 1 100 2 '@m@\n");
    }
    stakeout_session s;
};

const std::vector<std::string> kScreenOnly = {"site", "3", "2", "2", "1", "0", "0"};

// An angle type out of range redraws the box and asks again: the answer field is blanked
// in its own width and the rest of the row stays as it was, so of the answer 77 (the field
// takes two characters) the second 7 is still there.
TEST_F(StakeoutScreen, AngleMenuRedrawsOnlyItsBox) {
    stakeout_result r = s.run(kScreenOnly, "\nn\n77\n");
    const auto& sc = r.screens;
    int typed = find_screen(sc, 11, 19, "Type of Stake Out angle desired <6>: 7");
    ASSERT_GE(typed, 0);
    int again = find_screen(sc, 11, 19, "Type of Stake Out angle desired <6>:  7 ", typed + 1);
    ASSERT_GT(again, typed);
    EXPECT_EQ(screen_text(sc[again], 2, 19, 38), "┌───── Stake Out Angle Choices ──────┐");
    EXPECT_EQ(screen_text(sc[again], 8, 24, 20), "(6) Direct Bearings.");
    EXPECT_EQ(r.status, "-1 \nUser aborted program\n");  // the keys end at the second ask
}

TEST_F(StakeoutScreen, MenusDefaultsAndPromptMessages) {
    // An option out of range, Enter for the default, an angle type out of range, type 3,
    // an empty occupied point, then a report of three points; the second round shows the
    // choices made as defaults, and the end of the keys aborts at the backsight prompt.
    stakeout_result r = s.run(kScreenOnly, "7\n\nn\n9\n3\n\nx1\n2\n3-5\n\n\n\n\n1\n");
    const auto& sc = r.screens;
    int menu = find_screen(sc, 10, 19, "Type of Stake Out desired <1>: ");
    ASSERT_GE(menu, 0);
    EXPECT_EQ(screen_text(sc[menu], 2, 19, 38), "┌──────── Stake Out Options ─────────┐");
    EXPECT_EQ(screen_text(sc[menu], 4, 24, 22), "(1)  Radial Stake Out.");
    EXPECT_EQ(screen_text(sc[menu], 7, 24, 17), "(4)  End Session.");
    // After "7" the menu comes again with an empty answer field.
    int again = find_screen(sc, 10, 19, "Type of Stake Out desired <1>:   ", menu + 2);
    EXPECT_GT(again, menu);
    int distance = find_screen(sc, 12, 19, "Stake out within a given distance <No>: ");
    EXPECT_GT(distance, again);
    int angles = find_screen(sc, 11, 19, "Type of Stake Out angle desired <6>: ");
    ASSERT_GT(angles, distance);
    EXPECT_EQ(screen_text(sc[angles], 2, 19, 38), "┌───── Stake Out Angle Choices ──────┐");
    EXPECT_EQ(screen_text(sc[angles], 5, 24, 28), "(3) Deflection angles right.");
    EXPECT_EQ(screen_text(sc[angles], 8, 24, 20), "(6) Direct Bearings.");
    int angles_again =
        find_screen(sc, 11, 19, "Type of Stake Out angle desired <6>:   ", angles + 2);
    EXPECT_GT(angles_again, angles);
    int skipped = find_screen(sc, 22, 5, "Stake out point cannot be skipped!  Re-enter it.");
    ASSERT_GT(skipped, angles_again);
    EXPECT_EQ(screen_text(sc[skipped], 23, 5, 29), "Press any key to continue ...");
    EXPECT_EQ(screen_text(sc[skipped], 3, 1, 26), "Number of occupied point: ");
    // The report page: title, header, heading, separator, entries in rows 8, 11, 14.
    int report = find_screen(sc, 23, 10, "Press any key to continue ...");
    ASSERT_GT(report, skipped);
    const std::string& page = sc[report];
    EXPECT_EQ(screen_text(page, 1, 30, 23), "RADIAL STAKE OUT OPTION");
    EXPECT_EQ(screen_text(page, 2, 1, 12), "Occ. Pt.    ");
    EXPECT_EQ(screen_text(page, 4, 1, 12), "Back Pt.    ");
    EXPECT_EQ(screen_text(page, 6, 1, 24), " Stake Pt.  Defl. Right ");
    EXPECT_EQ(screen_text(page, 7, 0, 2), "├─");
    EXPECT_EQ(screen_text(page, 7, 78, 2), "─┤");
    EXPECT_EQ(screen_text(page, 8, 1, 10), "    3     ");
    EXPECT_EQ(screen_text(page, 11, 1, 10), "    4     ");
    EXPECT_EQ(screen_text(page, 14, 1, 10), "    5     ");
    EXPECT_EQ(screen_text(page, 17, 1, 10), "          ");
    // Second round: the defaults are the choices of the first.
    int second = find_screen(sc, 11, 19, "Type of Stake Out angle desired <3>: ", report);
    EXPECT_GT(second, report);
    // The separator of the last report was turned back into a framed row.
    int menu2 = find_screen(sc, 10, 19, "Type of Stake Out desired <1>: ", report);
    ASSERT_GT(menu2, report);
    EXPECT_EQ(screen_text(sc[menu2], 7, 0, 1), "│");
    // Ended at the backsight prompt: the abort path.
    EXPECT_EQ(r.run.exit_code, 0);
    EXPECT_EQ(r.status, "-1 \nUser aborted program\n");
    EXPECT_NE(r.run.out.find("\nProgram aborted.\n"), std::string::npos);
    ASSERT_FALSE(sc.empty());
    EXPECT_EQ(sc.back().find_first_not_of(" \n"), std::string::npos);
}

TEST_F(StakeoutScreen, PagesOfFiveWithABacksightAndSixWithout) {
    stakeout_result r = s.run(kScreenOnly, "1\nn\n1\n1\n2\n3-9\n\n\n4\n");
    int more = find_screen(r.screens, 23, 5, "Press any key to view more ...");
    ASSERT_GE(more, 0);
    EXPECT_EQ(screen_text(r.screens[more], 20, 1, 10), "    7     ");  // the fifth entry
    EXPECT_EQ(screen_text(r.screens[more + 1], 8, 1, 10), "    8     ");
    EXPECT_EQ(screen_text(r.screens[more + 1], 11, 1, 10), "    9     ");
    EXPECT_EQ(screen_text(r.screens[more + 1], 14, 1, 10), "          ");
    EXPECT_EQ(screen_text(r.screens[more + 1], 6, 1, 10), " Stake Pt.");
    EXPECT_EQ(r.status, "1 \n");
    EXPECT_EQ(r.run.exit_code, 1);
    EXPECT_EQ(r.screens.back().find_first_not_of(" \n"), std::string::npos);

    // Bearings: no backsight, six entries on rows 6 to 21; the prompt follows the sixth
    // even when no entry is left.
    r = s.run(kScreenOnly, "1\nn\n6\n1\n3-8\n\n\n4\n");
    more = find_screen(r.screens, 23, 5, "Press any key to view more ...");
    ASSERT_GE(more, 0);
    EXPECT_EQ(screen_text(r.screens[more], 4, 1, 10), " Stake Pt.");
    EXPECT_EQ(screen_text(r.screens[more], 6, 1, 10), "    3     ");
    EXPECT_EQ(screen_text(r.screens[more], 21, 1, 10), "    8     ");
    EXPECT_EQ(r.status, "1 \n");
}

TEST_F(StakeoutScreen, NoScreenOutputNoPaging) {
    stakeout_result r =
        s.run({"site", "3", "2", "2", "0", "0", "1"}, "r.txt\n1\nn\n1\n1\n2\n3-12\n\n4\n");
    EXPECT_EQ(find_screen(r.screens, 23, 5, "Press any key to view more ..."), -1);
    EXPECT_EQ(find_screen(r.screens, 1, 30, "RADIAL STAKE OUT OPTION"), -1);
    int entries = 0;
    for (std::size_t at = 0; (at = r.report.find("STAKE   ", at)) != std::string::npos; ++at)
        ++entries;
    EXPECT_EQ(entries, 10);
    EXPECT_EQ(r.status, "1 \n");
}

TEST_F(StakeoutScreen, LongLinesAreCutAtTheFrame) {
    s.base("0 0 0 0 0\n1 3.2808333 100 4 metres@ feet@\n");
    stakeout_result r =
        s.run({"site", "3", "3", "2", "1", "0", "1"}, "r.txt\n1\nn\n6\n1\n3\n\n4\n");
    int page = find_screen(r.screens, 23, 10, "Press any key to continue ...");
    ASSERT_GE(page, 0);
    EXPECT_EQ(screen_text(r.screens[page], 6, 79, 1), "│");
    EXPECT_NE(r.report.find("30.000metres [98.4250 feet]"), std::string::npos);

    // A radius of 1e30 makes a title of more than 78 columns.
    r = s.run(kScreenOnly, "1\ny\n1e30\n6\n1\n\n4\n");
    page = find_screen(r.screens, 23, 10, "Press any key to continue ...");
    ASSERT_GE(page, 0);
    EXPECT_EQ(screen_text(r.screens[page], 1, 79, 1), "│");
    EXPECT_EQ(screen_text(r.screens[page], 1, 11, 13), "RADIAL STAKE ");
}

struct message_case {
    const char* keys;
    const char* message;
};

TEST_F(StakeoutScreen, ReportMessages) {
    s.points("site", pt_line("1", "OCCUPIED", 1000, 1000) + pt_line("2", "BACK", 1000, 1100) +
                         pt_line("20", "PC", 900, 1000) + pt_line("21", "CENTRE", 1000, 1000) +
                         pt_line("22", "PT", 1000, 1100) + pt_line("23", "ON PC", 900, 1000) +
                         pt_line("24", "BEYOND", 800, 1000));
    const message_case cases[] = {
        {"1\nn\n1\n77\n2\n3\n", "Occupied point <77>, not found."},
        {"1\nn\n1\n1\n78\n3\n", "Backsight point <78>, not found."},
        {"1\ny\n10\n1\n77\n2\n", "Occupied point <77> not found. Cannot continue."},
        {"1\ny\n10\n1\n1\n78\n", "Backsight point <78> not found. Cannot continue."},
        {"3\n1\n77\n2\n", "Occupied point <77> not found. Cannot continue."},
        {"3\n1\n1\n78\n", "Backsight point <78> not found. Cannot continue."},
        {"2\n2\n99\n21\n22\n", "The P.C. point <99> doesn't exist. Cannot continue."},
        {"2\n2\n20\n99\n22\n", "The Radius point <99> doesn't exist. Cannot continue."},
        {"2\n2\n20\n21\n99\n", "The P.T. point <99> doesn't exist. Cannot continue."},
        {"2\n2\n20\n23\n22\n", "Radius can not be zero."},
        {"2\n2\n20\n21\n24\n", "Included angle can not be zero."},
        {"2\n2\n\n", "PC point cannot be skipped!  Re-enter it."},
        {"2\n2\n20\n,\n", "Radius point cannot be skipped!  Re-enter it."},
        {"2\n2\n20\n21\n  \n", "PT point cannot be skipped!  Re-enter it."},
        {"1\nn\n1\n1\n\n", "Backsight point cannot be skipped!  Re-enter it."},
        {"2\n2\n20\n21\n22\n100\n10\n100\n",
         "Additional station must be between starting and ending station."},
        {"2\n2\n20\n21\n22\n100\n1e-9\n",
         "Increment too small: more than 10000 stations on "
         "this curve."},
        {"2\n2\n20\n21\n22\n-2e9\n",
         "Stations must lie between -1000000000 and 1000000000.  "
         "Re-enter it."},
        {"1\nn\n6\n1\n1-200000\n",
         "Too many stake numbers: at most 100000 in one answer.  "
         "Re-enter them."},
    };
    for (const message_case& c : cases) {
        stakeout_result r = s.run(kScreenOnly, c.keys);
        int at = find_screen(r.screens, 22, 5, c.message);
        ASSERT_GE(at, 0) << c.keys;
        EXPECT_EQ(screen_text(r.screens[at], 23, 5, 29), "Press any key to continue ...") << c.keys;
    }
}

TEST_F(StakeoutScreen, StartUpMessages) {
    stakeout_result r = s.run({"nosuch", "3", "2", "2", "1", "0", "0"}, "\n");
    ASSERT_FALSE(r.screens.empty());
    EXPECT_EQ(screen_text(r.screens[0], 0, 21, 36), " Stakeout Window    Drawing: nosuch ");
    EXPECT_GE(find_screen(r.screens, 22, 5,
                          "Points file <\\acad\\zpr\\points\\nosuch.txt> not found for."),
              0);
    EXPECT_EQ(r.status, "1 \n");
    EXPECT_EQ(r.run.exit_code, 1);

    std::remove(s.drive.path("base.inf").c_str());
    r = s.run(kScreenOnly, "\n");
    EXPECT_GE(
        find_screen(r.screens, 22, 5, "The Drawing transformation file, <base.inf> is missing."),
        0);
    EXPECT_EQ(r.status, "1 \n");

    r = s.run({"site", "3", "2", "2", "1", "0", "1"}, "nodir/r.txt\n");
    EXPECT_GE(find_screen(r.screens, 5, 5, "Output file name:  nodir/r.txt"), 0);
    EXPECT_GE(find_screen(r.screens, 22, 5, "Couldn't open file <nodir/r.txt> for writing."), 0);
}

TEST_F(StakeoutScreen, OptionFourEndsTheSession) {
    stakeout_result r = s.run(kScreenOnly, "4\n");
    EXPECT_EQ(r.status, "1 \n");
    EXPECT_EQ(r.run.exit_code, 1);
    ASSERT_GE(r.screens.size(), 2u);
    EXPECT_EQ(r.screens.back().find_first_not_of(" \n"), std::string::npos);
}

// ---- printer ---------------------------------------------------------------------------

const std::vector<std::string> kFileAndPrinter = {"site", "3", "2", "2", "1", "1", "1"};

TEST_F(StakeoutScreen, PrinterGetsWhatTheFileGets) {
    stakeout_result r = s.run(kFileAndPrinter, "r.txt\n1\nn\n1\n1\n2\n3 4\n\n4\n", "90");
    EXPECT_FALSE(r.report.empty());
    EXPECT_EQ(r.printed, r.report);
}

TEST_F(StakeoutScreen, PrinterOffLineThenReady) {
    // Off-line at the start-up check; a key other than x, and it is ready.
    stakeout_result r = s.run(kFileAndPrinter, "r.txt\n 1\nn\n1\n1\n2\n3 4\n\n4\n", "18 10 90");
    int off =
        find_screen(r.screens, 22, 5, "Printer is OFF-LINE.  RESET or press [x] to skip printer.");
    EXPECT_GE(off, 0);
    EXPECT_EQ(r.printed, r.report);
}

TEST_F(StakeoutScreen, PrinterGivenUpOrMissing) {
    stakeout_result r = s.run(kFileAndPrinter, "r.txt\nx1\nn\n1\n1\n2\n3 4\n\n4\n", "38");
    EXPECT_GE(find_screen(r.screens, 22, 5,
                          "Printer is out of paper.  RESET or press [x] to skip printer."),
              0);
    EXPECT_EQ(r.printed, "");
    EXPECT_FALSE(r.report.empty());

    r = s.run(kFileAndPrinter, "r.txt\n\n1\nn\n1\n1\n2\n3 4\n\n4\n", "00");
    EXPECT_GE(
        find_screen(r.screens, 22, 5, "Printer NOT FOUND.  Proceeding without Printer option."), 0);
    EXPECT_EQ(r.printed, "");
    EXPECT_FALSE(r.report.empty());
    EXPECT_EQ(r.status, "1 \n");
}

TEST_F(StakeoutScreen, PrinterTestedBeforeEveryWrite) {
    // Ready at start, then off-line at the first report write: the message comes in the
    // middle of the report, x gives printing up, and only what came before was printed.
    stakeout_result r = s.run(kFileAndPrinter, "r.txt\n1\nn\n1\n1\n2\n3 4\nx\n4\n", "90 18");
    EXPECT_GE(
        find_screen(r.screens, 22, 5, "Printer is OFF-LINE.  RESET or press [x] to skip printer."),
        0);
    EXPECT_EQ(r.printed, "");
    EXPECT_NE(r.report.find("STAKE"), std::string::npos);
}

}  // namespace
}  // namespace cogo::test
