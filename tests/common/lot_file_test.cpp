/*
 * Checks how lot files are read and how the data of a curved side is computed. read_vertex takes
 * x, y and bulge from one line, and compute_curve_data turns two corners and a bulge into angle,
 * radius, arc, tangent and centre. For whole records, read_lot_head consumes everything up to and
 * including the first corner, then read_next_corner is called until it returns false, which leaves
 * the file ready for the next head.
 */
#include "common/lot_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/temp_file.h"

namespace cogo {
namespace {

// This reads as the double nearest to pi, which the exact comparison of delta for a half circle
// needs.
constexpr double kPiValue = 3.141592653589793;

TEST(ReadVertex, ReadsNumbersUpToTheFirstNonNumber) {
    struct vertex_case {
        const char* line;
        int count;
        double x, y, bulge;
    };
    // Reading stops at the first thing that is not a number, and at most three are taken. Blanks
    // between numbers are not required, since a sign also starts a new one: "1-2 3" gives 1, -2
    // and 3. In "0x10" the 0 counts and the x stops the reading. 1e999 counts as a number but
    // yields 0. A bulge smaller in size than 1e-11 becomes 0, while 1e-11 itself is kept.
    const vertex_case cases[] = {
        {"100.5 200.25 0.5", 3, 100.5, 200.25, 0.5},
        {"  -5.5\t7e2   -1", 3, -5.5, 700.0, -1.0},
        {"1-2 3", 3, 1.0, -2.0, 3.0},
        {"+4 .5 0", 3, 4.0, 0.5, 0.0},
        {"1 2 1e-12", 3, 1.0, 2.0, 0.0},
        {"1 2 -9.99e-12", 3, 1.0, 2.0, 0.0},
        {"1 2 1e-11", 3, 1.0, 2.0, 1e-11},
        {"1 2", 2, 1.0, 2.0, 0.0},
        {"12 abc 5", 1, 12.0, 0.0, 0.0},
        {"", 0, 0.0, 0.0, 0.0},
        {"END", 0, 0.0, 0.0, 0.0},
        {"inf 1 2", 0, 0.0, 0.0, 0.0},
        {"nan 1 2", 0, 0.0, 0.0, 0.0},
        {"0x10 1 1", 1, 0.0, 0.0, 0.0},
        {"1e999 2 3", 3, 0.0, 2.0, 3.0},
        {"1 2 3 4 5", 3, 1.0, 2.0, 3.0},
        {"12345678901234567890 0.1234567890123456789 2", 3, 12345678901234567890.0,
         0.1234567890123456789, 2.0},
        {"000000000000000000000042.5 -0.0000000000000000000003 7", 3, 42.5, -3e-22, 7.0},
        {"2.5e1 -1E-2 1e+0x", 3, 25.0, -0.01, 1.0},
        {"\x01\xff 1 2", 0, 0.0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The nines would show through in a field left unset; whatever the line lacks must come
        // back as 0.
        vertex v{{9.0, 9.0}, 9.0};
        EXPECT_EQ(read_vertex(c.line, v), c.count);
        EXPECT_EQ(v.at.x, c.x);
        EXPECT_EQ(v.at.y, c.y);
        EXPECT_EQ(v.bulge, c.bulge);
    }
}

TEST(CurveData, HalfCircleOfBulgeOne) {
    // The bulge is the tangent of a quarter of the arc's angle, so 1 stands for 4 * 45 = 180
    // degrees, and the radius is half the chord.
    curve_data c = compute_curve_data({0, 0}, {100, 0}, 1.0);
    EXPECT_EQ(c.delta, kPiValue);
    EXPECT_DOUBLE_EQ(c.chord, 100.0);
    EXPECT_DOUBLE_EQ(c.radius, 50.0);
    EXPECT_DOUBLE_EQ(c.arc, 50.0 * kPiValue);
    EXPECT_GT(c.tangent, 1e17);  // tan of a hair below pi/2
    EXPECT_DOUBLE_EQ(c.centre.x, 50.0);
    EXPECT_NEAR(c.centre.y, 0.0, 1e-12);
    EXPECT_EQ(c.start.x, 0.0);
    EXPECT_EQ(c.end.x, 100.0);
}

TEST(CurveData, BulgeMinusOneIsFourTimesTheArcTangentOfOne) {
    curve_data c = compute_curve_data({0, 0}, {0, 100}, -1.0);
    // The sign of the bulge gives only the turning direction; delta and radius stay positive.
    EXPECT_EQ(c.delta, 4.0 * std::atan(1.0));
    EXPECT_DOUBLE_EQ(c.radius, 50.0);
    EXPECT_NEAR(c.centre.x, 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(c.centre.y, 50.0);
}

TEST(CurveData, QuarterCircleHasItsCentreOnTheTurningSide) {
    // A quarter circle turns by 90 degrees, so its bulge is the tangent of 22.5 degrees, about
    // 0.414.
    const double quarter = std::tan(kPiValue / 8);
    // From (100, 0) to (0, 100) counter-clockwise about the origin.
    curve_data left = compute_curve_data({100, 0}, {0, 100}, quarter);
    EXPECT_NEAR(left.delta, kPiValue / 2, 1e-15);
    EXPECT_NEAR(left.radius, 100.0, 1e-12);
    EXPECT_NEAR(left.arc, 50.0 * kPiValue, 1e-12);
    // The tangent length is the radius times the tangent of half the angle: 100 * tan(45 degrees)
    // = 100.
    EXPECT_NEAR(left.tangent, 100.0, 1e-12);
    EXPECT_NEAR(left.chord, 100.0 * std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(left.centre.x, 0.0, 1e-12);
    EXPECT_NEAR(left.centre.y, 0.0, 1e-12);
    // The same chord turning clockwise: the centre is on the right, at (100, 100).
    curve_data right = compute_curve_data({100, 0}, {0, 100}, -quarter);
    EXPECT_NEAR(right.radius, 100.0, 1e-12);
    EXPECT_NEAR(right.centre.x, 100.0, 1e-12);
    EXPECT_NEAR(right.centre.y, 100.0, 1e-12);
}

TEST(CurveData, MoreThanAHalfCirclePutsTheCentreBeyondTheChord) {
    // Three quarters of a circle of radius 100 from (100, 0) to (0, -100), counter-clockwise
    // about the origin: bulge tan(270 / 4 degrees).
    curve_data c = compute_curve_data({100, 0}, {0, -100}, std::tan(3 * kPiValue / 8));
    EXPECT_NEAR(c.delta, 1.5 * kPiValue, 1e-14);
    EXPECT_NEAR(c.radius, 100.0, 1e-11);
    EXPECT_NEAR(c.arc, 150.0 * kPiValue, 1e-10);
    // Beyond a half circle the tangent length turns negative: 100 * tan(135 degrees) = -100.
    EXPECT_NEAR(c.tangent, -100.0, 1e-10);
    EXPECT_NEAR(c.centre.x, 0.0, 1e-11);
    EXPECT_NEAR(c.centre.y, 0.0, 1e-11);
}

// A lot record's head and corners as they are read one after the other: a record ends at
// "END" or at the end of the file, and a file that ends before a first corner has no more.
TEST(LotRecords, HeadsAndCornersInFileOrder) {
    struct lot {
        std::string name;
        double area, perimeter;
        std::vector<double> xs;  // the x of every corner, the first one included
    };
    struct row {
        std::string text;
        std::vector<lot> lots;
    };
    // A record is a line that is skipped, a name, an area line, a perimeter line and the corners.
    // Area and perimeter are the numbers after the word, or 0 if there are none. "ENDING" closes
    // the corners just as "END" does; the "8 0 0" behind it then begins another record, which the
    // file ends before completing. A last corner without a line end still counts.
    const row rows[] = {
        {"LOT\nA 1\nArea 100.5\nPerimeter 40\n0 0 0\n10 0 0.5\n10 10 0\nEND\n",
         {{"A 1", 100.5, 40, {0, 10, 10}}}},
        {"x\nA\nArea 1\nP 2\n1 0 0\n2 0 0\nEND\nx\nB\nArea 3\nP 4\n5 0 0\r\n6 0 0",
         {{"A", 1, 2, {1, 2}}, {"B", 3, 4, {5, 6}}}},
        {"x\nA\nArea\n\n7 0 0\nENDING\n8 0 0\n",
         {
             {"A", 0, 0, {7}},
         }},
        {"x\nA\nArea 1\nP 2\n", {}},
        {"x\nA\nArea 1\nP 2", {}},
        {"", {}},
    };
    for (const row& r : rows) {
        // The handle is declared before the lot_file that uses its raw pointer, so it is destroyed
        // after it.
        auto handle = test::file_holding(r.text);
        lot_file file(handle.get());
        std::vector<lot> got;
        lot_head head;
        // Both conditions are needed: a file can have text left and still hold no full head, and
        // then read_lot_head returns false.
        while (!file.at_end() && read_lot_head(file, head)) {
            // The head has already consumed the first corner, so it has to be put into the list
            // here or it would be lost.
            lot l{head.name, head.area, head.perimeter, {head.first.at.x}};
            vertex corner;
            while (read_next_corner(file, corner)) l.xs.push_back(corner.at.x);
            got.push_back(l);
        }
        // This must stop the test on a mismatch, because the loop below indexes both lists with
        // the same i.
        ASSERT_EQ(got.size(), r.lots.size()) << r.text;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].name, r.lots[i].name) << r.text;
            EXPECT_EQ(got[i].area, r.lots[i].area) << r.text;
            EXPECT_EQ(got[i].perimeter, r.lots[i].perimeter) << r.text;
            EXPECT_EQ(got[i].xs, r.lots[i].xs) << r.text;
        }
    }
}

}  // namespace
}  // namespace cogo
