// A nodedxf drawing read back by a real DXF reader (Debian's python3-ezdxf): the entity
// file is put into a drawing with the POINT block defined as the drawing holds it, with
// its ELEV, POINT and DESC attribute definitions, and the inserts, attribute tags, layers,
// texts and positions that the reader finds are compared with what was asked for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/scratch_drive.h"

namespace cogo {
namespace {

// The absolute path keeps another python3 found earlier on PATH, one without ezdxf, from being
// run.
const char* const kPython = "/usr/bin/python3";

// The block POINT of the drawing: three attribute definitions.
std::string attribute_definition(const char* tag, const char* layer, double y) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "  0\nATTDEF\n  8\n%s\n 10\n0.1\n 20\n%.1f\n 40\n0.1\n  1\n\n  3\n%s\n  2\n%s\n"
                  " 70\n     0\n",
                  layer, y, tag, tag);
    return text;
}

// Stops after the BLOCKS section with no EOF, because nodedxf's output is appended to it and
// brings its own ENTITIES section and EOF.
std::string drawing_prefix() {
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nBLOCKS\n"
           "  0\nBLOCK\n  8\n0\n  2\nPOINT\n 70\n     2\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
           "  0\nCIRCLE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n0.05\n" +
           attribute_definition("ELEV", "ELEV", 0.1) + attribute_definition("POINT", "PNTS", 0.0) +
           attribute_definition("DESC", "DESC", -0.1) + "  0\nENDBLK\n  8\n0\n  0\nENDSEC\n";
}

// A real as the reader gets it from the file: the "%.16lf" text read back.
double as_written(double value) {
    char text[400];
    // The largest double needs 327 characters here: a sign, 309 digits, the point and 16 decimals.
    // Anything smaller than the last decimal is lost (1e-17 comes back as 0), so expected values
    // must pass through here before an exact comparison.
    std::snprintf(text, sizeof text, "%.16lf", value);
    return std::strtod(text, nullptr);
}

std::vector<std::string> split_tabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        // With no further tab the count runs past the end, and substr cuts it to the rest of the
        // line. Empty fields are kept, so two tabs between a and b give three fields; a point with
        // no description relies on that.
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

struct drawn_point {
    double x, y;
    std::string description;
};

TEST(DxfReader, ReadsBackEveryPointBlock) {
    test::scratch_drive drive;
    drive.write("acad/zpr/points/points.pnt",
                "105.25 220.5 MH-1\n"
                "98.125 210 CURB\n"
                "105.25 215.75 TREE\n"
                "98.125 210.000005 DUP\n"  // within 0.00001 of CURB: dropped
                "-3.5 0.000001\n"          // no description
                "1000.0625 -40.5 FH_LONGER_THAN_11\n");
    test::run_options options;
    options.args = {"2.5", "0.18", "SURVEY-PNTS", "301"};
    options.env = {{"COGO_DRIVE", drive.root()}};
    auto run = test::run_program("nodedxf", options);
    // Exit code 1 goes with success as well, so the status file is what tells: 1 for a drawing
    // made, then the number after the last one used, 301 + 5 drawn points = 306.
    ASSERT_EQ(run.exit_code, 1);
    ASSERT_EQ(drive.status(), "1 306\n");

    drive.write("drawing.dxf", drawing_prefix() + drive.read("acad/zpr/points/zprpnts.dxf"));
    std::string listing = drive.path("listing.txt");
    // Standard error goes into the listing too, and the listing is read before the status is
    // checked, so a Python traceback shows in the failure message.
    std::string command = std::string(kPython) + " " + NODEDXF_READER_SCRIPT + " " +
                          drive.path("drawing.dxf") + " > " + listing + " 2>&1";
    int status = std::system(command.c_str());
    std::string read_back = test::read_file(listing);
    ASSERT_EQ(status, 0) << "the DXF reader failed (python3-ezdxf installed? see "
                            "scripts/install-deps.sh):\n"
                         << read_back;

    // Ordered by rising x, and by place in the list where x is equal: MH-1 stays ahead of TREE
    // although its y is larger. The last description is cut to 11 characters.
    const std::vector<drawn_point> expected = {{-3.5, 0.000001, ""},
                                               {98.125, 210, "CURB"},
                                               {105.25, 220.5, "MH-1"},
                                               {105.25, 215.75, "TREE"},
                                               {1000.0625, -40.5, "FH_LONGER_T"}};
    std::istringstream lines(read_back);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "BLOCK\tELEV\tPOINT\tDESC");
    const double scale = 2.5;
    int number = 301;
    for (const drawn_point& p : expected) {
        ASSERT_TRUE(std::getline(lines, line)) << "missing insert of " << p.description;
        auto insert = split_tabs(line);
        ASSERT_EQ(insert.size(), 9u) << line;
        EXPECT_EQ(insert[0], "INSERT");
        EXPECT_EQ(insert[1], "POINT");
        EXPECT_EQ(insert[2], "SURVEY-PNTS");
        EXPECT_EQ(std::strtod(insert[3].c_str(), nullptr), as_written(p.x)) << line;
        EXPECT_EQ(std::strtod(insert[4].c_str(), nullptr), as_written(p.y)) << line;
        for (int k = 5; k <= 7; ++k) EXPECT_EQ(std::strtod(insert[k].c_str(), nullptr), scale);
        EXPECT_EQ(insert[8], "3");

        // The elevation sits 2.5 * 0.1466 = 0.3665 from the point at 0.6109 radians, about 35
        // degrees: roughly 0.300 right and 0.210 up.
        double ex = p.x + scale * 0.1466 * std::cos(0.6109);
        double ey = p.y + scale * 0.1466 * std::sin(0.6109);
        struct attribute {
            const char* tag;
            const char* layer;
            std::string text;
            double x, y;
        };
        // The angle 4.71238898038469 is three quarters of a turn, straight down, so number and
        // description each sit 0.3145 below the text before. Adding the steps one by one matters,
        // since a doubled step could round differently.
        double step = scale * 0.1258;
        double nx = ex + step * std::cos(4.71238898038469),
               ny = ey + step * std::sin(4.71238898038469);
        double dx = nx + step * std::cos(4.71238898038469),
               dy = ny + step * std::sin(4.71238898038469);
        const attribute attributes[] = {{"ELEV", "ELEV", ".", ex, ey},
                                        {"POINT", "PNTS", std::to_string(number), nx, ny},
                                        {"DESC", "DESC", p.description, dx, dy}};
        for (const attribute& a : attributes) {
            ASSERT_TRUE(std::getline(lines, line));
            auto fields = split_tabs(line);
            ASSERT_EQ(fields.size(), 8u) << line;
            EXPECT_EQ(fields[0], "ATTRIB");
            EXPECT_EQ(fields[1], a.tag);
            EXPECT_EQ(fields[2], a.layer);
            EXPECT_EQ(fields[3], a.text);
            EXPECT_EQ(std::strtod(fields[4].c_str(), nullptr), as_written(a.x)) << line;
            EXPECT_EQ(std::strtod(fields[5].c_str(), nullptr), as_written(a.y)) << line;
            // The text height is the argument as given; the block scale of 2.5 does not multiply
            // it.
            EXPECT_EQ(std::strtod(fields[6].c_str(), nullptr), 0.18);
            EXPECT_EQ(fields[7], "0");
        }
        // Only drawn points use up a number, so the dropped DUP leaves no gap and the last insert
        // has 305.
        ++number;
    }
    EXPECT_FALSE(std::getline(lines, line)) << "unexpected: " << line;
}

}  // namespace
}  // namespace cogo
