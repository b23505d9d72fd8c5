// pointcsv run as a user runs it: a scratch drive, the CSV file in the current directory,
// the command line; the points file, the CSV file, standard output and error and the exit
// code compared exactly.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/points_line.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_drive.h"

namespace {

using cogo::test::points_line;
using cogo::test::run_options;
using cogo::test::run_program;
using cogo::test::run_result;
using cogo::test::scratch_drive;

const std::string kPoints = "acad/zpr/points/site.txt";
const std::string kSummaryOfOne = "pointcsv: in.csv: 1 bad row, nothing written\n";

std::string help_file() {
    return cogo::test::read_file(std::string(COGO_SOURCE_DIR) + "/docs/help/pointcsv.txt");
}

std::string usage() {
    std::string help = help_file();
    return help.substr(0, help.find("\n\n") + 1);
}

std::vector<std::string> drive_files(const scratch_drive& drive) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(drive.root()))
        names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct pointcsv_run : ::testing::Test {
    scratch_drive drive;

    run_result run(const std::vector<std::string>& args) {
        run_options options;
        options.args = args;
        options.cwd = drive.root();
        options.env = {{"COGO_DRIVE", drive.root()}};
        return run_program("pointcsv", options);
    }
    run_result import_csv(const std::string& csv, std::vector<std::string> args = {}) {
        drive.write("in.csv", csv);
        args.insert(args.begin(), "import");
        args.push_back("site");
        args.push_back("in.csv");
        return run(args);
    }
    std::string points() const { return drive.read(kPoints); }
};

TEST_F(pointcsv_run, ImportsTheShapesOtherToolsWrite) {
    const struct {
        const char* what;
        std::string csv;
        std::string expected;
        std::vector<std::string> options = {};
    } cases[] = {
        {"a header, LF, empty elevations, no code column",
         "Point,Northing,Easting,Elevation,Description\n"
         "1,5000.00,5000.00,100.50,IRON PIN\n"
         "2,5400.00,5000.00,,NAIL\n",
         points_line("", "IRON PIN", "1", "100.50", "5000.00", "5000.00") +
             points_line("", "NAIL", "2", "", "5000.00", "5400.00")},
        {"no header, CR LF, a byte-order mark, codes",
         "\xEF\xBB\xBF"
         "10,5080.25,5120.50,98.1,LOT CORNER,70\r\n"
         "11,5230,5220,,\"HYDRANT, FIRE\",SS\r\n",
         points_line("70", "LOT CORNER", "10", "98.1", "5120.50", "5080.25") +
             points_line("SS", "HYDRANT, FIRE", "11", "", "5220", "5230")},
        {"quoted fields with quotes, alphanumeric numbers, the CSV's own digits",
         "P-101,1,2,,\"6\"\" PIPE \"\"A\"\"\",POINT\n"
         "12A,-3.50,+4e2,,\"\",\n"
         "007,.5,5.,,x,\n",
         points_line("POINT", "6\" PIPE \"A\"", "P-101", "", "2", "1") +
             points_line("", "", "12A", "", "+4e2", "-3.50") +
             points_line("", "x", "007", "", "5.", ".5")},
        {"easting first, a header of other words",
         "Pt,E,N,Z,D\n7,100.5,200.25,1.0,X\n",
         points_line("", "X", "7", "1.0", "100.5", "200.25"),
         {"--order", "PENZD"}},
        {"quoted header, blanks around fields",
         "\"Point\",\"North\",\"East\",\"Elev\",\"Desc\",\"Code\"\r\n"
         " 8 , 10.0 , 20.0 , 5 ,  TREE  , SS \r\n",
         points_line("SS", "TREE", "8", "5", "20.0", "10.0")},
        {"characters of code page 437, counted as characters",
         "9,1,2,,\u00c4\u00d6\u00dc \u00bd\u00b0 \u2554\u2550\u2557,\u00e9\n"
         "10,1,2,,\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9,\n",
         points_line("\x82", "\x8e\x99\x9a \xab\xf8 \xc9\xcd\xbb", "9", "", "2", "1") +
             points_line("", std::string(20, '\x82'), "10", "", "2", "1")},
        {"empty lines, no line end at the end", "\n1,2,3,,a\n\n\n2,3,4,,b",
         points_line("", "a", "1", "", "3", "2") + points_line("", "b", "2", "", "4", "3")},
        {"every field as wide as its columns",
         "A123456789,-12345678901234567890.12,123456789012345678901234,-1234.567890,"
         "12345678901234567890,POINTXYZ\n",
         "POINTXYZ12345678901234567890A123456789-1234.567890123456789012345678901234"
         "-12345678901234567890.12\n"},
        {"a header only", "Point,Northing,Easting,Elevation,Description\r\n", ""},
        {"nothing at all", "", ""},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(drive.path(kPoints));
        run_result r = import_csv(c.csv, c.options);
        EXPECT_EQ(r.err, "") << c.what;
        // The last line says how many points went where.
        const auto n = std::count(c.expected.begin(), c.expected.end(), '\n');
        EXPECT_EQ(r.out, std::to_string(n) + (n == 1 ? " point" : " points") + " written to " +
                             drive.path(kPoints) + "\n")
            << c.what;
        EXPECT_EQ(r.exit_code, 0) << c.what;
        EXPECT_EQ(points(), c.expected) << c.what;
    }
}

TEST_F(pointcsv_run, EachBadRowWithItsMessage) {
    const std::string good = "1,10,20,,A\n";
    const struct {
        std::string row;
        const char* message;
    } cases[] = {
        {"2\n", "1 field, not 5 or 6"},
        {"2,10\n", "2 fields, not 5 or 6"},
        {"2,10,20,,A,B,C\n", "7 fields, not 5 or 6"},
        {"2,12a,20,,A\n", "the northing is not a finite decimal number"},
        {"2,,20,,A\n", "the northing is not a finite decimal number"},
        {"2,1.5.2,20,,A\n", "the northing is not a finite decimal number"},
        {"2,10,1e400,,A\n", "the easting is not a finite decimal number"},
        {"2,10,0x10,,A\n", "the easting is not a finite decimal number"},
        {"2,10,inf,,A\n", "the easting is not a finite decimal number"},
        {"2,10,1 000,,A\n", "the easting is not a finite decimal number"},
        {"2,1234567890123456789012345,20,,A\n", "the northing is longer than 24 characters"},
        {"2,10,-123456789012345678901234,,A\n", "the easting is longer than 24 characters"},
        {",10,20,,A\n", "the point number is empty"},
        {"\"   \",10,20,,A\n", "the point number is empty"},
        {"12345678901,10,20,,A\n", "the point number is longer than 10 characters"},
        {"12 A,10,20,,A\n", "the point number holds a blank"},
        {"2,10,20,,123456789012345678901\n", "the description is longer than 20 characters"},
        {"2,10,20,1234567890123,A\n", "the elevation is longer than 12 characters"},
        {"2,10,20,,A,123456789\n", "the code is longer than 8 characters"},
        {"1,10,20,,again\n", "point number 1 is already on line 1"},
        {"2,10,20,,5 \u20ac\n", "the description holds U+20AC, which code page 437 lacks"},
        {"2,10,20,,A,\u2019\n", "the code holds U+2019, which code page 437 lacks"},
        {"2,10,20,,\U0001F600\n", "the description holds U+1F600, which code page 437 lacks"},
        {"2,10,20,,caf\xe9\n", "the description is not UTF-8 text"},
        {std::string("2,10,20,,a\0b\n", 13),
         "the description holds U+0000, which code page 437 lacks"},
        {"2,10,20,,\"two\nlines\"\n", "the description holds a line break"},
        {"2,10,20,,\"A\"B\n", "a quoted field goes on after its closing quote"},
        {"2,10,20,,\"A\n3,1,2,,B\n", "a quoted field is not closed before the end of the file"},
        {"2,10,20,,\"" + std::string(70000, 'x') + "\"\n", "the row is longer than 65536 bytes"},
    };
    const std::string earlier = points_line("", "EARLIER", "99", "", "1", "2");
    for (const auto& c : cases) {
        drive.write(kPoints, earlier);
        run_result r = import_csv(good + c.row, {"--force"});
        EXPECT_EQ(r.err, "in.csv:2: " + std::string(c.message) + "\n" + kSummaryOfOne) << c.row;
        EXPECT_EQ(r.exit_code, 1) << c.row;
        EXPECT_EQ(points(), earlier) << c.row;
    }
}

TEST_F(pointcsv_run, EveryBadRowIsTold) {
    const std::string csv =
        "Point,Northing,Easting,Elevation,Description\n"
        "1,10,20,,A\n"
        "2,abc,20,1234567890123,B\n"  // two faults in one row
        "3,10,20,,C\n"
        "1,10,20,,D\n"
        "\"4\",10,20,,\"E\n"
        "F\"\n"
        "5,10\n";
    run_result r = import_csv(csv);
    EXPECT_EQ(r.err,
              "in.csv:3: the northing is not a finite decimal number\n"
              "in.csv:3: the elevation is longer than 12 characters\n"
              "in.csv:5: point number 1 is already on line 2\n"
              "in.csv:6: the description holds a line break\n"
              "in.csv:8: 2 fields, not 5 or 6\n"
              "pointcsv: in.csv: 4 bad rows, nothing written\n");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_FALSE(drive.exists(kPoints));
}

// A bad row takes no number: a later good row of that number is not blamed on it.
TEST_F(pointcsv_run, ABadRowTakesNoNumber) {
    run_result r = import_csv("1,10,20,,A\n299,x,20,,B\n299,10,20,,C\n");
    EXPECT_EQ(r.err, "in.csv:2: the northing is not a finite decimal number\n" + kSummaryOfOne);
    EXPECT_EQ(r.exit_code, 1);
}

// Re-shot points: a number on several rows. The default refuses the file; first and last
// keep one row of each number, in the place where the number first stands, and name each
// row dropped with its line.
TEST_F(pointcsv_run, DuplicatesKeepTheFirstOrTheLastRow) {
    const std::string csv =
        "Point,Northing,Easting,Elevation,Description\n"
        "1,10,20,5,FIRST\n"
        "2,30,40,,OTHER\n"
        "1,11,21,6,AGAIN\n"
        "3,50,60,,THIRD\n"
        "1,12,22,7,LAST\n";
    const std::string two = points_line("", "OTHER", "2", "", "40", "30");
    const std::string three = points_line("", "THIRD", "3", "", "60", "50");
    const std::string refused =
        "in.csv:4: point number 1 is already on line 2\n"
        "in.csv:6: point number 1 is already on line 2\n"
        "pointcsv: in.csv: 2 bad rows, nothing written\n";
    const struct {
        std::vector<std::string> options;
        std::string err;
        std::string points;
    } cases[] = {
        {{}, refused, "earlier\n"},
        {{"--duplicates", "error"}, refused, "earlier\n"},
        {{"--duplicates", "first"},
         "in.csv:4: point number 1 is already on line 2; this row is dropped\n"
         "in.csv:6: point number 1 is already on line 2; this row is dropped\n",
         points_line("", "FIRST", "1", "5", "20", "10") + two + three},
        {{"--duplicates=last"},
         "in.csv:2: point number 1 is on line 4 again; this row is dropped\n"
         "in.csv:4: point number 1 is on line 6 again; this row is dropped\n",
         points_line("", "LAST", "1", "7", "22", "12") + two + three},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.empty() ? "default" : c.options.back());
        drive.write(kPoints, "earlier\n");
        std::vector<std::string> options = c.options;
        options.push_back("--force");
        run_result r = import_csv(csv, options);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(points(), c.points);
        const bool written = c.points != "earlier\n";
        EXPECT_EQ(r.exit_code, written ? 0 : 1);
        EXPECT_EQ(r.out, written ? "3 points written to " + drive.path(kPoints) + "\n" : "");
    }
}

// The CSV file is a host path: relative to the current directory or absolute, blanks and
// all; messages name it as given.
TEST_F(pointcsv_run, TheCsvFileIsAHostPath) {
    std::filesystem::create_directories(drive.path("my data"));
    drive.write("my data/field points.csv", "1,10,20,,A\n");
    scratch_drive elsewhere;  // a current directory of its own
    const std::string relative =
        std::filesystem::relative(drive.path("my data/field points.csv"), elsewhere.root())
            .string();
    for (const std::string& csv : {drive.path("my data/field points.csv"), relative}) {
        SCOPED_TRACE(csv);
        std::filesystem::remove(drive.path(kPoints));
        std::filesystem::remove(drive.path("my data/field points.csv.out"));
        run_options options;
        options.args = {"import", "site", csv};
        options.cwd = elsewhere.root();
        options.env = {{"COGO_DRIVE", drive.root()}};
        run_result r = run_program("pointcsv", options);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(points(), points_line("", "A", "1", "", "20", "10"));
        // Export writes one the same way.
        options.args = {"export", "site", csv + ".out"};
        EXPECT_EQ(run_program("pointcsv", options).exit_code, 0);
        EXPECT_EQ(drive.read("my data/field points.csv.out"),
                  "Point,Northing,Easting,Elevation,Description\n1,10,20,,A\n");
    }
    // An absolute name is the host's, not a path on the drive.
    run_result r = run({"import", "--force", "site", "/my data/field points.csv"});
    EXPECT_EQ(r.err,
              "pointcsv: cannot read /my data/field points.csv: No such file or directory\n");
    EXPECT_EQ(r.exit_code, 1);
}

// With no points directory where COGO_DRIVE says (or, unset, at the host's root), a line
// says which host folder that is and what to do.
TEST_F(pointcsv_run, AMissingPointsDirectoryIsNamedWithTheFix) {
    drive.write("in.csv", "1,10,20,,A\n");
    const std::string elsewhere = drive.path("nothing here");
    run_options options;
    options.args = {"import", "site", "in.csv"};
    options.cwd = drive.root();
    options.env = {{"COGO_DRIVE", elsewhere}};
    run_result r = run_program("pointcsv", options);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err,
              "pointcsv: cannot write \\acad\\zpr\\points\\site.txt: No such file or directory\n"
              "pointcsv: \\acad\\zpr\\points\\ is the folder " +
                  elsewhere + "/acad/zpr/points (COGO_DRIVE=" + elsewhere +
                  "), which is not there: create it: mkdir -p '" + elsewhere +
                  "/acad/zpr/points', or set COGO_DRIVE to the folder that holds acad/\n");
    options.env.clear();
    options.unset_env = {"COGO_DRIVE"};
    options.args = {"export", "site", "out.csv"};
    r = run_program("pointcsv", options);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("pointcsv: \\acad\\zpr\\points\\ is the folder /acad/zpr/points "
                         "(COGO_DRIVE is not set: the drive is /), which is not there: create "
                         "it: mkdir -p /acad/zpr/points, or set COGO_DRIVE to the folder that "
                         "holds acad/\n"),
              std::string::npos)
        << r.err;
}

TEST_F(pointcsv_run, OnlyTheFirstRowIsTakenForAHeader) {
    run_result r = import_csv("Point,Northing,Easting,Elevation,Description\nPt,N,E,Z,D\n");
    EXPECT_EQ(r.err,
              "in.csv:2: the northing is not a finite decimal number\n"
              "in.csv:2: the easting is not a finite decimal number\n" +
                  kSummaryOfOne);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_FALSE(drive.exists(kPoints));
}

TEST_F(pointcsv_run, AnEarlierPointsFileIsReplacedOnlyWithForce) {
    const std::string earlier = points_line("SS", "EARLIER", "99", "", "1", "2");
    const std::string csv = "1,10,20,,NEW\n";
    drive.write(kPoints, earlier);
    run_result refused = import_csv(csv);
    EXPECT_EQ(refused.err,
              "pointcsv: the points file \\acad\\zpr\\points\\site.txt is there already; --force "
              "replaces it\n");
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_EQ(points(), earlier);

    run_result forced = import_csv(csv, {"--force"});
    EXPECT_EQ(forced.err, "");
    EXPECT_EQ(forced.exit_code, 0);
    EXPECT_EQ(points(), points_line("", "NEW", "1", "", "20", "10"));

    // The drive ignores letter case: SITE.TXT is the drawing's points file.
    std::filesystem::remove(drive.path(kPoints));
    drive.write("acad/zpr/points/SITE.TXT", earlier);
    EXPECT_EQ(import_csv(csv).exit_code, 1);
    EXPECT_EQ(drive.read("acad/zpr/points/SITE.TXT"), earlier);
    EXPECT_EQ(import_csv(csv, {"--force"}).exit_code, 0);
    EXPECT_EQ(drive.read("acad/zpr/points/SITE.TXT"), points_line("", "NEW", "1", "", "20", "10"));
    EXPECT_FALSE(drive.exists(kPoints));
}

TEST_F(pointcsv_run, ExportWritesTheFieldsAsTheyStand) {
    drive.write(kPoints,
                points_line("70", "TRAVERSE PT 1", "101", "1.5", "12.5", "34.5") +
                    points_line("", "IRON PIN, FOUND", "102", "", "5000.00", "5400.00") +
                    points_line("", "NAIL \"PK\"", "P-7", "100.25", "-4950.40", "4920.10") +
                    points_line("SS", "Caf\x82 \xc9\xcd\xbb", "12A", "", "1.5e3", "-2E-2"));
    const std::string by_northing =
        "Point,Northing,Easting,Elevation,Description,Code\n"
        "101,34.5,12.5,1.5,TRAVERSE PT 1,70\n"
        "102,5400.00,5000.00,,\"IRON PIN, FOUND\",\n"
        "P-7,4920.10,-4950.40,100.25,\"NAIL \"\"PK\"\"\",\n"
        "12A,-2E-2,1.5e3,,Caf\u00e9 \u2554\u2550\u2557,SS\n";
    run_result to_file = run({"export", "site", "out.csv"});
    EXPECT_EQ(to_file.err, "");
    EXPECT_EQ(to_file.out, "");
    EXPECT_EQ(to_file.exit_code, 0);
    EXPECT_EQ(drive.read("out.csv"), by_northing);

    run_result to_stdout = run({"export", "site", "-"});
    EXPECT_EQ(to_stdout.exit_code, 0);
    EXPECT_EQ(to_stdout.out, by_northing);

    run_result by_easting = run({"export", "--order", "PENZD", "site", "-"});
    EXPECT_EQ(by_easting.out,
              "Point,Easting,Northing,Elevation,Description,Code\n"
              "101,12.5,34.5,1.5,TRAVERSE PT 1,70\n"
              "102,5000.00,5400.00,,\"IRON PIN, FOUND\",\n"
              "P-7,-4950.40,4920.10,100.25,\"NAIL \"\"PK\"\"\",\n"
              "12A,1.5e3,-2E-2,,Caf\u00e9 \u2554\u2550\u2557,SS\n");

    // Without a code anywhere there is no code column.
    drive.write(kPoints,
                points_line("", "A", "1", "", "1", "2") + points_line("", "B", "2", "3", "4", "5"));
    EXPECT_EQ(run({"export", "site", "-"}).out,
              "Point,Northing,Easting,Elevation,Description\n1,2,1,,A\n2,5,4,3,B\n");
}

// For a spreadsheet: the byte-order mark, the numbers as they stand, and every text that a
// spreadsheet would run or change as a formula whose value is the text. The plain export of
// the same file is unchanged (the round trip below).
TEST_F(pointcsv_run, ExportForASpreadsheet) {
    drive.write(kPoints, points_line("70", "=HYPERLINK(\"x\")", "007", "N/A", "1E5", "-5.0") +
                             points_line("", "IRON PIN, FOUND", "12", "100.00", "5000", "5400") +
                             points_line("-x", "Caf\x82 \xcd", "P-1", "=2+2", "1", "2"));
    const std::string rows =
        "\"=\"\"007\"\"\",-5.0,1E5,N/A,\"=\"\"=HYPERLINK(\"\"\"\"x\"\"\"\")\"\"\",70\n"
        "12,5400,5000,100.00,\"IRON PIN, FOUND\",\n"
        "\"=\"\"P-1\"\"\",2,1,\"=\"\"=2+2\"\"\",Caf\u00e9 \u2550,\"=\"\"-x\"\"\"\n";
    run_result r = run({"export", "--spreadsheet", "site", "out.csv"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(drive.read("out.csv"),
              "\xEF\xBB\xBFPoint,Northing,Easting,Elevation,Description,Code\n" + rows);
    EXPECT_EQ(run({"export", "site", "-", "--spreadsheet"}).out,
              "\xEF\xBB\xBFPoint,Northing,Easting,Elevation,Description,Code\n" + rows);
    EXPECT_EQ(run({"export", "site", "-"}).out,
              "Point,Northing,Easting,Elevation,Description,Code\n"
              "007,-5.0,1E5,N/A,\"=HYPERLINK(\"\"x\"\")\",70\n"
              "12,5400,5000,100.00,\"IRON PIN, FOUND\",\n"
              "P-1,2,1,=2+2,Caf\u00e9 \u2550,-x\n");
}

TEST_F(pointcsv_run, ExportThenImportGivesThePointsFileBack) {
    const std::string with_codes =
        points_line("70", "TRAVERSE PT 1", "101", "1.5", "12.5", "34.5") +
        points_line("POINT", "IRON PIN, FOUND", "102", "", "5000.00", "5400.00") +
        points_line("", "NAIL \"PK\" 6\"", "P-7", "100.25", "-4950.40", "4920.10") +
        points_line("SS", "Caf\x82 \xc9\xcd\xbb \x01\x7f\xff", "12A", "", "1.5e3", "-2E-2") +
        points_line("POINTXYZ", "12345678901234567890", "A123456789", "-1234.567890",
                    "123456789012345678901234", "-12345678901234567890.12") +
        points_line("", "", "9", "", "0", "0");
    const std::string without_codes =
        points_line("", "FIRE HYDRANT", "14", "", "5060.25", "5150.75") +
        points_line("", "", "15", "98.7", "4950.40", "4920.10");
    for (const std::string& file : {with_codes, without_codes}) {
        for (const char* order : {"PNEZD", "PENZD"}) {
            drive.write(kPoints, file);
            run_result out = run({"export", "--order", order, "site", "round.csv"});
            ASSERT_EQ(out.exit_code, 0) << out.err;
            run_result in = run({"import", "--force", "--order", order, "site", "round.csv"});
            EXPECT_EQ(in.err, "") << order;
            EXPECT_EQ(in.exit_code, 0) << order;
            EXPECT_EQ(points(), file) << order;
        }
    }
}

// What a CSV file cannot carry back: blank lines are left out; the fields come back in the
// layout import writes; a line import would refuse is written as it stands and named.
TEST_F(pointcsv_run, ExportOfLinesThatDoNotComeBackAsTheyStand) {
    // Fields off their usual alignment, and a CR LF line end.
    const std::string off_layout =
        "SS      "
        "LEFT ALIGNED        "
        "  2       "
        "1.5         " +
        std::string("30.25") + std::string(19, ' ') + "40.5\r\n";
    const std::string file = points_line("SS", "FIRST", "1", "", "10", "20") + "\n" + "      \r\n" +
                             off_layout + points_line("", "NO NUMBER", "", "", "1", "2") +
                             points_line("", "AGAIN", "1", "", "5", "6") + "SS      SHORT LINE\n";
    drive.write(kPoints, file);
    run_result r = run({"export", "site", "out.csv"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err,
              "\\acad\\zpr\\points\\site.txt:5: the point number is empty; import would refuse "
              "this point\n"
              "\\acad\\zpr\\points\\site.txt:6: point number 1 is already on line 1; import would "
              "refuse this point\n"
              "\\acad\\zpr\\points\\site.txt:7: the point number is empty; import would refuse "
              "this point\n"
              "\\acad\\zpr\\points\\site.txt:7: the northing is not a finite decimal number; "
              "import would refuse this point\n"
              "\\acad\\zpr\\points\\site.txt:7: the easting is not a finite decimal number; "
              "import would refuse this point\n");
    EXPECT_EQ(drive.read("out.csv"),
              "Point,Northing,Easting,Elevation,Description,Code\n"
              "1,20,10,,FIRST,SS\n"
              "2,40.5,30.25,1.5,LEFT ALIGNED,SS\n"
              ",2,1,,NO NUMBER,\n"
              "1,6,5,,AGAIN,\n"
              ",,,,SHORT LINE,SS\n");

    // The lines import takes come back in its layout.
    drive.write(kPoints, points_line("SS", "FIRST", "1", "", "10", "20") + "\n" + off_layout);
    ASSERT_EQ(run({"export", "site", "out.csv"}).exit_code, 0);
    ASSERT_EQ(run({"import", "--force", "site", "out.csv"}).exit_code, 0);
    EXPECT_EQ(points(), points_line("SS", "FIRST", "1", "", "10", "20") +
                            points_line("SS", "LEFT ALIGNED", "2", "1.5", "30.25", "40.5"));
}

TEST_F(pointcsv_run, ExportReplacesTheCsvFileWholeOrNotAtAll) {
    drive.write("out.csv", "earlier\n");
    run_result missing = run({"export", "site", "out.csv"});
    EXPECT_EQ(missing.err,
              "pointcsv: cannot read the points file \\acad\\zpr\\points\\site.txt: No such file "
              "or directory\n");
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_EQ(drive.read("out.csv"), "earlier\n");

    // The points file is never its own output.
    drive.write(kPoints, points_line("", "A", "1", "", "1", "2"));
    run_result itself = run({"export", "site", drive.path(kPoints)});
    EXPECT_EQ(itself.err,
              "pointcsv: cannot write " + drive.path(kPoints) + ": it is an input of this run\n");
    EXPECT_EQ(itself.exit_code, 1);
    EXPECT_EQ(points(), points_line("", "A", "1", "", "1", "2"));

    // An absolute host path, as it stands; the file replaced.
    drive.write("data/out.csv", "earlier\n");
    EXPECT_EQ(run({"export", "site", drive.path("data/out.csv")}).exit_code, 0);
    EXPECT_EQ(drive.read("data/out.csv"),
              "Point,Northing,Easting,Elevation,Description\n1,2,1,,A\n");
}

// The code column is decided by a first look through the file, so a points file that is a
// FIFO, which cannot be read from its start again, is refused.
TEST_F(pointcsv_run, ExportOfAPointsFileThatCannotBeReadTwice) {
    ASSERT_EQ(mkfifo(drive.path(kPoints).c_str(), 0600), 0);
    std::thread writer([this] {
        int fd = open(drive.path(kPoints).c_str(), O_WRONLY);
        std::string lines = points_line("SS", "A", "1", "", "1", "2");
        if (fd >= 0 && write(fd, lines.data(), lines.size()) < 0) {
            // the reader is gone already: nothing to write to
        }
        if (fd >= 0) close(fd);
    });
    run_result r = run({"export", "site", "out.csv"});
    writer.join();
    EXPECT_EQ(r.err,
              "pointcsv: cannot read the points file \\acad\\zpr\\points\\site.txt from its "
              "start again\n");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_FALSE(drive.exists("out.csv"));
}

TEST_F(pointcsv_run, ImportOfAFileThatIsNotThere) {
    run_result r = run({"import", "site", "nope.csv"});
    EXPECT_EQ(r.err, "pointcsv: cannot read nope.csv: No such file or directory\n");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_FALSE(drive.exists(kPoints));

    // Nor is the points file its own input.
    drive.write(kPoints, points_line("", "A", "1", "", "1", "2"));
    run_result itself = run({"import", "--force", "site", drive.path(kPoints)});
    EXPECT_EQ(itself.err,
              "pointcsv: cannot write \\acad\\zpr\\points\\site.txt: it is an input of this run\n");
    EXPECT_EQ(itself.exit_code, 1);
    EXPECT_EQ(points(), points_line("", "A", "1", "", "1", "2"));
}

TEST_F(pointcsv_run, HelpAndVersionWriteNothing) {
    drive.write("in.csv", "1,2,3,,A\n");
    std::vector<std::string> before = drive_files(drive);
    const std::string version = "pointcsv (cogo) " + std::string(COGO_VERSION) + "\n";
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"--help"}, help_file()},
        {{"--version"}, version},
        {{"import", "--help", "site", "in.csv"}, help_file()},
        {{"--version", "import", "site", "in.csv"}, version},
        {{"export", "site", "-", "--help"}, help_file()},
    };
    for (const auto& c : cases) {
        run_result r = run(c.args);
        EXPECT_EQ(r.out, c.out) << c.args[0];
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(drive_files(drive), before);
    }
}

TEST_F(pointcsv_run, BadCommandLinesShowTheUsage) {
    drive.write("in.csv", "1,2,3,,A\n");
    std::vector<std::string> before = drive_files(drive);
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{}, "a command is missing: import or export"},
        {{"frob", "site", "in.csv"}, "unknown command frob: import or export"},
        {{"import"}, "the drawing name and the CSV file are missing"},
        {{"import", "site"}, "the CSV file is missing"},
        {{"import", "--bogus", "site", "in.csv"}, "unknown option --bogus for import"},
        {{"export", "--force", "site", "in.csv"}, "unknown option --force for export"},
        {{"import", "--spreadsheet", "site", "in.csv"}, "unknown option --spreadsheet for import"},
        {{"import", "--order", "XYZ", "site", "in.csv"}, "--order XYZ: PNEZD or PENZD"},
    };
    for (const auto& c : cases) {
        run_result r = run(c.args);
        EXPECT_EQ(r.err, "pointcsv: " + c.message + "\n" + usage());
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(drive_files(drive), before);
    }

    for (const char* name : {"a/b", "..", "x\\y", "c:site", ""}) {
        run_result r = run({"import", name, "in.csv"});
        EXPECT_EQ(r.err, "pointcsv: the drawing name " + std::string(name) +
                             " is not a plain file name\n");
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(drive_files(drive), before);
    }
}

// A row of many megabytes costs the reader no more than a short one.
TEST_F(pointcsv_run, AnOverlongRowIsRefusedInBoundedMemory) {
    run_options options;
    options.args = {"import", "site", "in.csv"};
    options.cwd = drive.root();
    // The address sanitizer holds freed memory back for a while; the measure is of the
    // program's own, so its hold is kept small.
    options.env = {{"COGO_DRIVE", drive.root()},
                   {"ASAN_OPTIONS", "detect_leaks=0:quarantine_size_mb=1"}};
    drive.write("in.csv", "1,10,20,,A\n");
    run_result small = run_program("pointcsv", options);
    ASSERT_EQ(small.exit_code, 0);
    std::filesystem::remove(drive.path(kPoints));

    // Written a MiB at a time: a forked child counts its parent's pages until it execs, so
    // the test itself never holds the row.
    std::FILE* f = std::fopen(drive.path("in.csv").c_str(), "wb");
    std::fputs("1,10,20,,\"", f);
    const std::string mebibyte(1 << 20, 'x');
    for (int i = 0; i < 64; ++i) std::fwrite(mebibyte.data(), 1, mebibyte.size(), f);
    std::fputs("\"\n2,1,2,,B\n", f);
    std::fclose(f);
    run_result big = run_program("pointcsv", options);
    EXPECT_EQ(big.err, "in.csv:1: the row is longer than 65536 bytes\n" + kSummaryOfOne);
    EXPECT_EQ(big.exit_code, 1);
    EXPECT_LT(big.peak_kib, small.peak_kib + 4 * 1024);
}

}  // namespace
