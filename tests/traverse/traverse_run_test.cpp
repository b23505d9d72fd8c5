// traverse run as a user runs it: a scratch drive, the traverse file in the current
// directory, the command line; the report, the points file, standard error and the exit
// code compared exactly, and nothing written when anything is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/points_line.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_drive.h"

namespace {

using cogo::test::run_options;
using cogo::test::run_program;
using cogo::test::run_result;
using cogo::test::scratch_drive;

const std::string kPoints = "acad/zpr/points/site.txt";

// A points-file line without an elevation.
std::string pline(const std::string& code, const std::string& description,
                  const std::string& number, const std::string& x, const std::string& y) {
    return cogo::test::points_line(code, description, number, "", x, y);
}

const std::string kKnown = pline("POINT", "CONTROL", "Q", "1391.670", "2600.480") +
                           pline("POINT", "CONTROL", "T", "1727.810", "2713.780") +
                           pline("70", "", "A", "5000.000", "5000.000");

// The loop of the computation tests, as a field book.
const std::string kLoop =
    "# four azimuths round the lot\n"
    "start A\n"
    "5 226-54-23 639.15 B IRON PIN\n"
    "5 00-00-00 523.69 C\n"
    "5 235-02-29 409.54 D\n"
    "5 79-35-02 815.93 A\n"
    "close A\n";

struct traverse_run : ::testing::Test {
    scratch_drive drive;

    void SetUp() override { drive.write(kPoints, kKnown); }

    run_result run(const std::string& field_book, std::vector<std::string> args) {
        drive.write("field.trv", field_book);
        run_options options;
        options.args = std::move(args);
        options.cwd = drive.root();
        options.env = {{"COGO_DRIVE", drive.root()}};
        return run_program("traverse", options);
    }
    run_result run(const std::string& field_book) { return run(field_book, {"site", "field.trv"}); }
};

TEST_F(traverse_run, AClosedLoopGoesInAndItsPointsComeOut) {
    run_result r = run(kLoop, {"--angle-decimals", "1", "site", "field.trv"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "Traverse field.trv    drawing site\n"
              "Adjustment: compass rule\n"
              "\n"
              "Start              A           N       5000.000  E       5000.000\n"
              "Close on           A           N       5000.000  E       5000.000\n"
              "\n"
              "Leg  Point       Angle                               Distance  Bearing\n"
              "  1  B           Azimuth      226-54-23.0             639.150  S 46-54-23.0 W\n"
              "  2  C           Azimuth      00-00-00.0              523.690  N 00-00-00.0 E\n"
              "  3  D           Azimuth      235-02-29.0             409.540  S 55-02-29.0 W\n"
              "  4  A           Azimuth      79-35-02.0              815.930  N 79-35-02.0 E\n"
              "\n"
              "Angular misclosure   not checked: the close line names no backsight and angle\n"
              "Linear misclosure    N -0.116  E +0.107\n"
              "                     0.158 at S 42-43-22.0 E\n"
              "Length               2388.310\n"
              "Precision            1 in 15146\n"
              "Area                 52851.350 square units\n"
              "\n"
              "Point          Unadjusted N   Unadjusted E     Adjusted N     Adjusted E\n"
              "A                  5000.000       5000.000       5000.000       5000.000\n"
              "B                  4563.338       4533.268       4563.369       4533.239\n"
              "C                  5087.028       4533.268       5087.084       4533.216\n"
              "D                  4852.368       4197.623       4852.444       4197.553\n"
              "A                  4999.884       5000.107       5000.000       5000.000\n"
              "\n"
              "Adjusted legs\n"
              "From        To          Bearing          Azimuth            Distance          "
              "North           East\n"
              "A           B           S 46-54-36.6 W   226-54-36.6         639.150       "
              "-436.631       -466.761\n"
              "B           C           N 00-00-09.2 W   359-59-50.8         523.715        "
              "523.715         -0.023\n"
              "C           D           S 55-02-42.5 W   235-02-42.5         409.544       "
              "-234.640       -335.663\n"
              "D           A           N 79-34-50.5 E   79-34-50.5          815.901        "
              "147.556        802.447\n");
    EXPECT_EQ(drive.read(kPoints), kKnown + pline("70", "IRON PIN", "B", "4533.239", "4563.369") +
                                       pline("70", "", "C", "4533.216", "5087.084") +
                                       pline("70", "", "D", "4197.553", "4852.444"));
}

TEST_F(traverse_run, AConnectingTraverseWithItsReportInAFile) {
    run_result r =
        run("start Q\n"
            "6 S 56-23-38 E 398.75 R\n"
            "6 S 75-17-42 W 422.89 S\n"
            "6 N 43-05-47 E 604.49 T\n"
            "close T\n",
            {"site", "field.trv", "-o", "link.txt", "--decimals", "2", "--min-precision", "15000"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    std::string report = drive.read("link.txt");
    EXPECT_NE(report.find("Linear misclosure    N +0.05  E -0.07\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Precision            1 in 16067\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("Area"), std::string::npos) << "a connecting traverse has no area";
    EXPECT_EQ(drive.read(kPoints), kKnown + pline("70", "", "R", "1723.79", "2379.76") +
                                       pline("70", "", "S", "1314.78", "2272.40"));
}

// The drawing turned a quarter turn against the survey's coordinates and moved: the file's
// azimuths and the report are the survey's, the points file gets drawing coordinates.
TEST_F(traverse_run, BaseInfTurnsTheSurveyIntoTheDrawing) {
    drive.write("base.inf", "0 0 1000 5000 1.5707963267948966\n0 0 1000.0 0 @@\n");
    drive.write(kPoints, pline("70", "", "A", "0", "0") + pline("70", "", "Z", "0", "200"));
    run_result r = run("start A\n5 90-00-00 100 B\n5 90-00-00 100 Z\nclose Z\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("Start              A           N       5000.000  E       1000.000\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Precision            closes exactly\n"), std::string::npos) << r.out;
    EXPECT_NE(
        r.out.find("B                  5000.000       1100.000       5000.000       1100.000\n"),
        std::string::npos)
        << r.out;
    EXPECT_EQ(drive.read(kPoints), pline("70", "", "A", "0", "0") +
                                       pline("70", "", "Z", "0", "200") +
                                       pline("70", "", "B", "0.000", "100.000"));
}

TEST_F(traverse_run, ReplaceTakesTheNumbersOverAndDropsTheirOldLines) {
    drive.write(kPoints,
                kKnown + pline("70", "OLD", "C", "1", "2") + pline("70", "OLD", "C", "3", "4"));
    run_result r = run(kLoop);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err,
              "field.trv:4: point C is on line 4 of the points file already (--replace replaces "
              "it)\n"
              "traverse: field.trv: nothing written\n");
    r = run(kLoop, {"site", "field.trv", "--replace"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(drive.read(kPoints), kKnown + pline("70", "IRON PIN", "B", "4533.239", "4563.369") +
                                       pline("70", "", "C", "4533.216", "5087.084") +
                                       pline("70", "", "D", "4197.553", "4852.444"));
}

// Every failure leaves the points file as it was and writes no report.
TEST_F(traverse_run, NothingIsWrittenWhenAnythingIsWrong) {
    const std::string square =
        "start A Q\n"
        "2 90-00-00 100 B\n"
        "2 90-00-20 100 C\n"
        "2 90-00-00 100 D\n"
        "2 90-00-00 100 A\n"
        "close A Q 2 0-00-00\n";
    const struct {
        std::string book;
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {"start A\n5 90-00-00 10 P\nclose P\n5 1 1 Q\n",
         {},
         "field.trv:4: a leg after close\ntraverse: field.trv: nothing written\n"},
        {"start A NOPE\n1 90-00-00 10 P\nclose W\n",
         {},
         "field.trv:3: the traverse closes on W, but its last leg ends on P\n"
         "traverse: field.trv: nothing written\n"},
        {"start A NOPE\n1 90-00-00 10 P\n5 0-00-00 10 W\nclose W\n",
         {},
         "field.trv:1: point NOPE is not in the points file \\acad\\zpr\\points\\site.txt\n"
         "field.trv:4: point W is not in the points file \\acad\\zpr\\points\\site.txt\n"
         "traverse: field.trv: nothing written\n"},
        {kLoop,
         {"--min-precision", "20000"},
         "traverse: field.trv: the precision is 1 in 15146, less than --min-precision 1 in "
         "20000; nothing written\n"},
        {kLoop,
         {"--max-angular", "10"},
         "traverse: field.trv: --max-angular needs a close line with a backsight and its angle\n"},
        {square,
         {"--max-angular", "3.5"},
         "traverse: field.trv: the angular misclosure is 4.0 seconds per angle, more than "
         "--max-angular 3.5; nothing written\n"},
        {"start A\n1 90-00-00 10 T\nclose T\n",
         {},
         "traverse: field.trv: line 2: the angle is measured from a backsight, and start "
         "names none\n"},
        {"start A\n5 90-00-00 100 T\nclose T\n",
         {"--rule", "transit"},
         "traverse: field.trv: the transit rule cannot share a misclosure in northing (or "
         "easting) among legs that run none\n"},
        {kLoop,
         {"-o", "acad/zpr/points/site.txt"},
         "traverse: acad/zpr/points/site.txt: cannot be written: it is an input of this run\n"},
        {kLoop,
         {"--rule", "least-squares"},
         "traverse: --rule least-squares: compass, transit or none (traverse --help tells "
         "more)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.book);
        std::vector<std::string> args{"site", "field.trv"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (c.args.empty() || c.args[0] != "-o") args.insert(args.end(), {"-o", "report.txt"});
        run_result r = run(c.book, args);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(drive.read(kPoints), kKnown);
        EXPECT_FALSE(drive.exists("report.txt"));
    }
}

TEST_F(traverse_run, TellsFilesItCannotHave) {
    run_result r = run(kLoop, {"site", "missing.trv"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "traverse: missing.trv: cannot be read\n");
    r = run(kLoop, {"other", "field.trv"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "traverse: the points file \\acad\\zpr\\points\\other.txt cannot be read\n");
    EXPECT_FALSE(drive.exists("acad/zpr/points/other.txt"));
    r = run(kLoop, {"../site", "field.trv"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "traverse: the drawing name ../site is not a plain file name\n");
    r = run(kLoop, {"aux.txt", "field.trv"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "traverse: the drawing name aux.txt names a device on Windows\n");
    EXPECT_EQ(drive.read(kPoints), kKnown);
}

TEST_F(traverse_run, NamesTheHostFolderWhenThePointsDirectoryIsMissing) {
    drive.write("field.trv", kLoop);
    run_options options;
    options.args = {"site", "field.trv"};
    options.cwd = drive.root();
    options.env = {{"COGO_DRIVE", drive.root() + "/elsewhere"}};
    run_result r = run_program("traverse", options);
    EXPECT_EQ(r.exit_code, 1);
    const std::string host = drive.root() + "/elsewhere/acad/zpr/points";
    EXPECT_NE(r.err.find("traverse: \\acad\\zpr\\points\\ is the folder " + host +
                         " (COGO_DRIVE=" + drive.root() +
                         "/elsewhere), which is not there: create it: mkdir -p " + host),
              std::string::npos)
        << r.err;
    EXPECT_EQ(drive.read(kPoints), kKnown);
}

}  // namespace
