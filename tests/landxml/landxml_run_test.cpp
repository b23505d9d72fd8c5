// landxml run as a user runs it: a scratch drive that is also the current directory, the
// command line; the files written, standard output and error and the exit code checked. The
// exported file is read back by Python's XML parser (check_export.py).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/lot_geometry.h"
#include "common/plat_file.h"
#include "common/point_table.h"
#include "machine/numbers.h"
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
const std::string kSource = COGO_SOURCE_DIR;

// A subdivision: Lot 1 with a curved front (an arc turning left about 120), Lot 2 sharing
// its side 102-105 and with a rounded corner about 121, Lot 3 whose closing side is an arc
// turning right about 122; texts that XML must escape and a letter of code page 437; every
// number in its shortest text.
const std::string kSitePoints =
    points_line("70", "IRON PIN & CAP", "101", "100.25", "0", "0") +
    points_line("", "NAIL <set>", "102", "", "100", "0") +
    points_line("", "\"PK\" nail", "103", "101.5", "200", "0") +
    points_line("", "caf\x82 corner", "105", "", "100", "100") +
    points_line("", "", "106", "", "0", "100") + points_line("", "", "107", "", "200", "90") +
    points_line("", "", "108", "", "190", "100") + points_line("", "", "109", "", "190", "200") +
    points_line("", "", "110", "", "100", "200") +
    points_line("POINT", "RADIUS PT", "120", "", "50", "50") +
    points_line("RP", "", "121", "", "190", "90") + points_line("RP", "", "122", "", "50", "150");
const std::string kSitePlat =
    "# a subdivision\n"
    "Lot 1: 101 102 105 C120L 106\n"
    "Lot 2: 102 103 107 C121L 108 105\n"
    "Lot 3: C122R 105 108 109 110\n"
    "line: 106 101\n";

struct landxml_run : ::testing::Test {
    scratch_drive drive;

    run_result run(const std::vector<std::string>& args, const scratch_drive& where) {
        run_options options;
        options.args = args;
        options.cwd = where.root();
        options.env = {{"COGO_DRIVE", where.root()}, {"COGO_NOW", "1766370000"}, {"TZ", "UTC"}};
        return run_program("landxml", options);
    }
    run_result run(const std::vector<std::string>& args) { return run(args, drive); }

    run_result check_with_python(const std::string& xml, const std::string& points,
                                 const std::string& unit, const std::string& lots = "") {
        run_options options;
        options.args = {kSource + "/tests/landxml/check_export.py", xml, points, unit};
        if (!lots.empty()) options.args.push_back(lots);
        return run_program("/usr/bin/python3", options);
    }

    // Every file of a drive, by path, with its bytes.
    static std::vector<std::pair<std::string, std::string>> files_of(const scratch_drive& d) {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(d.root()))
            if (entry.is_regular_file())
                files.emplace_back(entry.path().string(), cogo::test::read_file(entry.path()));
        std::sort(files.begin(), files.end());
        return files;
    }
};

// The lots of a plat file with the coordinates of a points file, as plat builds them.
cogo::plat_geometry geometry_of(const std::string& plat_text, const std::string& points_path) {
    std::vector<cogo::plat_problem> problems;
    cogo::plat_file plat = cogo::parse_plat_text(plat_text, problems);
    EXPECT_TRUE(problems.empty());
    std::FILE* f = std::fopen(points_path.c_str(), "rb");
    EXPECT_NE(f, nullptr);
    cogo::point_coordinates points = cogo::read_point_coordinates(f);
    std::fclose(f);
    cogo::plat_geometry g;
    EXPECT_TRUE(cogo::build_plat_geometry(plat, points, cogo::kRadiusTolerance, g, problems));
    for (const auto& p : problems) ADD_FAILURE() << p.line << ": " << p.what;
    return g;
}

TEST_F(landxml_run, ExportOfAPlatFileComesBackAsTheSameFiles) {
    drive.write(kPoints, kSitePoints);
    drive.write("site.plat", kSitePlat);
    run_result out = run({"export", "--plat", "site.plat", "site", "site.xml"});
    ASSERT_EQ(out.exit_code, 0) << out.err;
    EXPECT_EQ(out.err, "");
    run_result checked = check_with_python(drive.path("site.xml"), drive.path(kPoints), "foot");
    EXPECT_EQ(checked.exit_code, 0) << checked.out << checked.err;
    // The date and time the clock gives, as the root's required attributes.
    EXPECT_NE(drive.read("site.xml").find("date=\"2025-12-22\" time=\"02:20:00\""),
              std::string::npos);

    scratch_drive other;
    other.write("site.xml", drive.read("site.xml"));
    run_result in = run({"import", "site", "site.xml"}, other);
    ASSERT_EQ(in.exit_code, 0) << in.err;
    EXPECT_EQ(other.read(kPoints), kSitePoints);
    EXPECT_NE(in.out.find("read: 12 CgPoints, 3 Parcels, 1 PlanFeature\n"), std::string::npos)
        << in.out;
    EXPECT_NE(in.out.find("wrote site.plat: 3 lots, 1 line\n"), std::string::npos) << in.out;

    // The lots plat builds from the plat file that came back are the same, bit for bit.
    cogo::plat_geometry before = geometry_of(kSitePlat, drive.path(kPoints));
    cogo::plat_geometry after = geometry_of(other.read("site.plat"), other.path(kPoints));
    ASSERT_EQ(after.lots.size(), 3u);
    ASSERT_EQ(before.lots.size(), after.lots.size());
    for (std::size_t i = 0; i < before.lots.size(); ++i) {
        const cogo::lot_geometry &a = before.lots[i], &b = after.lots[i];
        EXPECT_EQ(a.name, b.name);
        ASSERT_EQ(a.corners.size(), b.corners.size()) << a.name;
        for (std::size_t k = 0; k < a.corners.size(); ++k) {
            EXPECT_EQ(a.corners[k].at.x, b.corners[k].at.x) << a.name;
            EXPECT_EQ(a.corners[k].at.y, b.corners[k].at.y) << a.name;
            EXPECT_EQ(a.corners[k].bulge, b.corners[k].bulge) << a.name;
        }
        EXPECT_EQ(a.area, b.area) << a.name;
        EXPECT_EQ(a.perimeter, b.perimeter) << a.name;
    }
}

// The plat example's drawing: its field points through pointcsv, out as LandXML, read back by
// Python, in again in another drive; the points file and what plat makes of both plat files
// (lot file, label list, curve table) are the same bytes.
TEST_F(landxml_run, ThePlatExampleGoesOutAndComesBackAsTheSameFiles) {
    const std::string example = kSource + "/examples/plat/drive/";
    drive.write("field.csv", cogo::test::read_file(example + "field.csv"));
    drive.write("site.plat", cogo::test::read_file(example + "site.plat"));
    run_options options;
    options.cwd = drive.root();
    options.env = {{"COGO_DRIVE", drive.root()}};
    options.args = {"import", "SUB", "field.csv"};
    ASSERT_EQ(run_program("pointcsv", options).exit_code, 0);
    run_result out = run({"export", "--plat", "site.plat", "SUB", "sub.xml"});
    ASSERT_EQ(out.exit_code, 0) << out.err;
    run_result checked =
        check_with_python(drive.path("sub.xml"), drive.path("acad/zpr/points/SUB.txt"), "foot");
    EXPECT_EQ(checked.exit_code, 0) << checked.out << checked.err;

    scratch_drive other;
    other.write("sub.xml", drive.read("sub.xml"));
    run_result in = run({"import", "SUB", "sub.xml"}, other);
    ASSERT_EQ(in.exit_code, 0) << in.err;
    EXPECT_EQ(other.read("acad/zpr/points/SUB.txt"), drive.read("acad/zpr/points/SUB.txt"));
    for (const scratch_drive* d :
         {static_cast<const scratch_drive*>(&drive), static_cast<const scratch_drive*>(&other)}) {
        options.args = {"SUB", d == &drive ? "site.plat" : "SUB.plat"};
        options.cwd = d->root();
        options.env = {{"COGO_DRIVE", d->root()}};
        run_result plat = run_program("plat", options);
        EXPECT_EQ(plat.exit_code, 0) << plat.err;
    }
    for (const char* made :
         {"acad/zpr/points/SUB.lts", "acad/zpr/points/labels.txt", "curves.txt"}) {
        EXPECT_NE(drive.read(made), "") << made;
        EXPECT_EQ(other.read(made), drive.read(made)) << made;
    }
}

TEST_F(landxml_run, ExportOfTheLotFileNamesThePointsAtItsCorners) {
    // A metric drawing (station interval 1000); the lot file as the CAD system wrote it: a
    // corner 5e-10 off point 2 is that point, one 1e-6 off point 3 is none; a clockwise arc
    // whose centre is no point.
    drive.write("base.inf", "0 0 0 0 0\n0 1 1000 2 m@ft@\n");
    drive.write(kPoints, points_line("", "", "1", "", "10", "20") +
                             points_line("", "", "2", "", "40", "20") +
                             points_line("", "", "3", "", "40", "50") +
                             points_line("", "", "4", "", "10", "50"));
    const std::string lots =
        "\nLot A\nAREA 0\nPERIMETER 0\n"
        "10 20 0\n40.0000000005 20 0.41421356237309503\n40 50.000001 0\nEND\n"
        "\nLot B\nAREA 0\nPERIMETER 0\n10 20 0\n10 50 -0.2\n-20 35 0\nEND\n";
    drive.write("acad/zpr/points/site.lts", lots);
    run_result out = run({"export", "site", "-"});
    ASSERT_EQ(out.exit_code, 0) << out.err;
    drive.write("out.xml", out.out);
    run_result checked = check_with_python(drive.path("out.xml"), drive.path(kPoints), "meter",
                                           drive.path("acad/zpr/points/site.lts"));
    EXPECT_EQ(checked.exit_code, 0) << checked.out << checked.err;
    EXPECT_NE(out.out.find("<Start pntRef=\"2\">20 40.0000000005</Start>"), std::string::npos);
    EXPECT_NE(out.out.find("<Start>50.000001 40</Start>"), std::string::npos);
    EXPECT_NE(out.out.find("<Metric areaUnit=\"squareMeter\" linearUnit=\"meter\""),
              std::string::npos);
    EXPECT_NE(out.out.find("<Curve rot=\"cw\""), std::string::npos);
}

TEST_F(landxml_run, ImportsTheShapesOtherToolsWrite) {
    // A controller's file in US survey feet, with a prefix, oIDs, groups and a pntRef, into a
    // drawing in feet and into one in metres: every coordinate to 1e-9.
    const double us = 1200.0 / 3937.0;
    for (const auto& [unit, metres] :
         {std::pair<std::string, double>{"foot", 0.3048}, {"meter", 1.0}, {"USSurveyFoot", us}}) {
        std::filesystem::remove(drive.path(kPoints));
        drive.write("in.xml",
                    cogo::test::read_file(kSource + "/tests/landxml/fixtures/prefixed_11.xml"));
        run_result r = run({"import", "--unit", unit, "site", "in.xml"});
        ASSERT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const double f = us / metres;
        const std::string text = drive.read(kPoints);
        ASSERT_EQ(text.size(), 3u * 99) << text;
        struct want {
            std::string number, description, code;
            double n, e, z;
        } wanted[] = {{"CP1", "Control pin", "CTL", 2000000.125, 6000000.5, 350.25},
                      {"17", "Fence corner", "", 1999950.0, 5999900.75, NAN},
                      {"18", "Check shot on CP1", "", 2000000.125, 6000000.5, 350.25}};
        for (std::size_t i = 0; i < 3; ++i) {
            std::string line = text.substr(i * 99, 98);
            const want& w = wanted[i];
            EXPECT_EQ(line.substr(28, 10), w.number + std::string(10 - w.number.size(), ' '));
            EXPECT_EQ(line.substr(8, 20),
                      w.description + std::string(20 - w.description.size(), ' '));
            EXPECT_NEAR(cogo::machine::leading_double(line.substr(50, 24)), w.e * f, 1e-9) << unit;
            EXPECT_NEAR(cogo::machine::leading_double(line.substr(74, 24)), w.n * f, 1e-9) << unit;
            if (!std::isnan(w.z))
                EXPECT_NEAR(cogo::machine::leading_double(line.substr(38, 12)), w.z * f, 1e-7)
                    << unit;
            else
                EXPECT_EQ(line.substr(38, 12), std::string(12, ' '));
        }
        if (unit == "USSurveyFoot")
            EXPECT_NE(r.out.find("linearUnit USSurveyFoot, the drawing's unit"), std::string::npos);
        else
            EXPECT_NE(r.out.find("multiplied by "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("skipped: Survey 1\n"), std::string::npos) << r.out;
    }

    // An older tool's file: no namespace, Latin-1, metres, parcels by coordinates, a chord
    // curve; a DTD that declares no entity is read.
    std::filesystem::remove(drive.path(kPoints));
    drive.write("old.xml", cogo::test::read_file(kSource + "/tests/landxml/fixtures/plain_10.xml"));
    run_result r = run({"import", "--unit", "meter", "--plat", "lots.plat", "site", "old.xml"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(drive.read(kPoints),
              points_line("", "Peg & nail, caf\x82", "A1", "10.5", "200.0", "100.0") +
                  points_line("", "Peg \x82", "A2", "", "230.0", "100.0") +
                  points_line("", "", "A3", "", "230.0", "130.0") +
                  points_line("", "", "A4", "", "200.0", "130.0") +
                  points_line("RP", "", "C1", "", "230.0", "115.0") +
                  points_line("", "", "1", "", "260.0", "100.0") +
                  points_line("", "", "2", "", "260.0", "130.0"));
    EXPECT_EQ(drive.read("lots.plat"),
              "# the parcels of old.xml\nLot 10: A1 A2 A3 A4\nLot 11: CC1L A2 1 2 A3\n");
    EXPECT_NE(r.out.find("not taken: Parcel \"Lot 12\" (line 33): its Curve on line 36 has no "
                         "Center (a curve given by its chord)\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("(2 corners given by coordinates alone"), std::string::npos) << r.out;
}

TEST_F(landxml_run, EachErrorOnceAndNothingWritten) {
    const std::string head =
        "<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\">\n";
    const struct {
        const char* what;
        std::string xml;
        std::string message;
    } cases[] = {
        {"malformed", head + "<CgPoints>\n<CgPoint name=\"1\">1 2</CgPoints>\n</LandXML>\n",
         "in.xml:4: malformed XML: mismatched tag\n"},
        {"no coordinates", head + "<CgPoints>\n\n<CgPoint name=\"7\"/>\n</CgPoints></LandXML>\n",
         "in.xml:5: point 7 has no coordinates (northing easting)\n"},
        {"pntRef to no point",
         head +
             "<CgPoints>\n<CgPoint name=\"1\">1 2</CgPoint>\n<CgPoint name=\"2\" pntRef=\"9\"/>\n"
             "</CgPoints></LandXML>\n",
         "in.xml:5: point 2 has a pntRef to no point: 9\n"},
        {"a parcel's pntRef to no point",
         head +
             "<CgPoints><CgPoint name=\"1\">1 2</CgPoint></CgPoints>\n<Parcels><Parcel name=\"L\">"
             "<CoordGeom>\n<Line><Start pntRef=\"1\"/>\n<End pntRef=\"3\"/></Line></CoordGeom>"
             "</Parcel></Parcels></LandXML>\n",
         "in.xml:6: a pntRef to no point: 3\n"},
        {"duplicate name",
         head + "<CgPoints>\n<CgPoint name=\"1\">1 2</CgPoint>\n<CgPoint oID=\"x\" name=\"1\">3 4"
                "</CgPoint>\n</CgPoints></LandXML>\n",
         "in.xml:5: the point name 1 is already on line 4\n"},
        {"billion laughs",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE LandXML [\n<!ENTITY a \"aaaaaaaaaa\">\n"
         "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n<!ENTITY c "
         "\"&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
         "]>\n<LandXML><CgPoints><CgPoint name=\"1\" desc=\"&c;\">1 "
         "2</CgPoint></CgPoints></LandXML>\n",
         "in.xml:3: the file declares the entity a; entities are refused\n"},
        {"external entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE LandXML [\n<!ENTITY secret SYSTEM "
         "\"file:///etc/passwd\">\n"
         "]>\n<LandXML><CgPoints><CgPoint name=\"1\" desc=\"&secret;\">1 "
         "2</CgPoint></CgPoints></LandXML>\n",
         "in.xml:3: the file declares the entity secret; entities are refused\n"},
        {"an external DTD",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE LandXML SYSTEM \"landxml.dtd\">\n"
         "<LandXML>\n<CgPoints><CgPoint name=\"1\" desc=\"&x;\">1 "
         "2</CgPoint></CgPoints></LandXML>\n",
         "in.xml:2: the file names an external DTD (landxml.dtd), which is not read; refused\n"},
        {"an entity the file does not declare",
         "<?xml version=\"1.0\" standalone=\"no\"?>\n<!DOCTYPE LandXML [ <!ELEMENT a ANY> ]>\n"
         "<LandXML>\n<CgPoints><CgPoint name=\"1\">&x;1 2</CgPoint></CgPoints></LandXML>\n",
         "in.xml:4: malformed XML: undefined entity\n"},
        {"coordinates that are no numbers",
         head + "<CgPoints>\n<CgPoint name=\"1\">1 north</CgPoint></CgPoints></LandXML>\n",
         "in.xml:4: the coordinates of point 1 are not numbers\n"},
        {"an unknown unit", head + "<Units>\n<Metric linearUnit=\"furlong\"/></Units></LandXML>\n",
         "in.xml:4: the linearUnit furlong is none of LandXML's\n"},
        {"no LandXML", "<?xml version=\"1.0\"?>\n<kml/>\n",
         "in.xml:2: the file is no LandXML file: its root element is kml\n"},
    };
    drive.write(kPoints, "earlier\n");
    for (const auto& c : cases) {
        drive.write("in.xml", c.xml);
        auto before = files_of(drive);
        run_result r = run({"import", "--force", "site", "in.xml"});
        EXPECT_EQ(r.exit_code, 1) << c.what;
        EXPECT_EQ(r.err, c.message + "landxml: in.xml: nothing written\n") << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(files_of(drive), before) << c.what;
    }
}

TEST_F(landxml_run, AnEarlierPointsFileOrPlatFileIsKeptUnlessForced) {
    drive.write(kPoints, "earlier\n");
    drive.write("in.xml", cogo::test::read_file(kSource + "/examples/landxml/drive/survey.xml"));
    run_result r = run({"import", "site", "in.xml"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err,
              "landxml: the points file \\acad\\zpr\\points\\site.txt is there already; "
              "--force replaces it\n");
    EXPECT_EQ(drive.read(kPoints), "earlier\n");
    EXPECT_FALSE(drive.exists("site.plat"));

    std::filesystem::remove(drive.path(kPoints));
    drive.write("site.plat", "# mine\n");
    r = run({"import", "site", "in.xml"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "landxml: the plat file site.plat is there already; --force replaces it\n");
    EXPECT_FALSE(drive.exists(kPoints));

    r = run({"import", "--force", "site", "in.xml"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(drive.read("site.plat"), "# mine\n");
    EXPECT_EQ(drive.read(kPoints).size(), 8u * 99);
}

TEST_F(landxml_run, CommandLineFaultsAreToldWithTheUsage) {
    drive.write(kPoints, points_line("", "", "1", "", "1", "2"));
    const struct {
        std::vector<std::string> args;
        std::string first_line;
    } cases[] = {
        {{}, "landxml: a command is missing: export or import\n"},
        {{"send", "site", "x.xml"}, "landxml: unknown command send: export or import\n"},
        {{"export", "--unit", "yard", "site", "x.xml"},
         "landxml: --unit yard: foot, USSurveyFoot or meter\n"},
        {{"export", "--force", "site", "x.xml"}, ""},
        {{"import", "site", "-"}, "landxml: import reads a file, not standard input\n"},
        {{"export", "site"}, "landxml: the XML file is missing\n"},
    };
    for (const auto& c : cases) {
        run_result r = run(c.args);
        EXPECT_EQ(r.exit_code, 1);
        if (!c.first_line.empty()) {
            EXPECT_EQ(r.err.substr(0, c.first_line.size()), c.first_line);
        }
        EXPECT_NE(r.err.find("usage: landxml export"), std::string::npos) << r.err;
    }
    run_result r = run({"export", "../site", "x.xml"});
    EXPECT_EQ(r.err, "landxml: the drawing name ../site is not a plain file name\n");
    r = run({"export", "nul.xml", "x.xml"});
    EXPECT_EQ(r.err, "landxml: the drawing name nul.xml names a device on Windows\n");
    r = run({"export", "none", "x.xml"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("landxml: cannot read the points file \\acad\\zpr\\points\\none.txt"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(drive.exists("x.xml"));

    // Without the points directory, where it is on the host and how to make it.
    std::filesystem::remove_all(drive.path("acad"));
    drive.write("in.xml",
                "<LandXML><CgPoints><CgPoint name=\"1\">1 2</CgPoint></CgPoints></LandXML>");
    r = run({"import", "site", "in.xml"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(
        r.err.find("landxml: \\acad\\zpr\\points\\ is the folder " + drive.path("acad/zpr/points")),
        std::string::npos)
        << r.err;
}

}  // namespace
