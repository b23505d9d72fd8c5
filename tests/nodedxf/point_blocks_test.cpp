// Reading the lines of the point list, the layer name, and the fixed-point text of reals.
#include "nodedxf/point_blocks.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "tests/support/temporary_file.h"

namespace cogo {
namespace {

TEST(PointList, LinesSplitIntoPoints) {
    struct line_case {
        std::string line;
        bool is_point;
        double x, y;
        std::string description;
    };
    const line_case table[] = {
        {"5 2 a", true, 5, 2, "a"},
        {"  -1.5    2.25   TREE  extra fields  ", true, -1.5, 2.25, "TREE"},
        {"1\t2\tMH", true, 1, 2, "MH"},
        {"1 2 DESC\r", true, 1, 2, "DESC"},  // a lone CR is white space
        {"3 4", true, 3, 4, ""},             // no description
        {"3 4   ", true, 3, 4, ""},
        {"7", true, 7, 0, ""},  // y missing reads as 0
        {"abc 2 x", true, 0, 2, "x"},
        {"12abc 1e2 x", true, 12, 100, "x"},
        {"1 2 ABCDEFGHIJKLMNOP", true, 1, 2, "ABCDEFGHIJK"},  // cut to 11 characters
        {"1 2 ABCDEFGHIJK", true, 1, 2, "ABCDEFGHIJK"},
        {"1e400 2 x", true, 0, 2, "x"},  // beyond a double: 0
        {"", false, 0, 0, ""},
        {"   \t ", false, 0, 0, ""},
    };
    for (const line_case& c : table) {
        listed_point point;
        ASSERT_EQ(parse_listed_point(c.line, point), c.is_point) << c.line;
        if (!c.is_point) continue;
        EXPECT_EQ(point.p.x, c.x) << c.line;
        EXPECT_EQ(point.p.y, c.y) << c.line;
        EXPECT_STREQ(point.description, c.description.c_str()) << c.line;
    }
}

TEST(PointList, ReadsEveryLineAsOnePoint) {
    std::string long_line = "8" + std::string(120, ' ') + "9 LONG" + std::string(60, ' ') + "tail";
    std::string text = "1 1 a\r\n\n2 2 b\n" + long_line + "\n   \n3 3 last";
    std::FILE* file = cogo::test::temporary_file();
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    auto points = read_point_list(file);
    std::fclose(file);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_STREQ(points[0].description, "a");
    EXPECT_STREQ(points[1].description, "b");
    EXPECT_EQ(points[2].p.x, 8);
    EXPECT_EQ(points[2].p.y, 9);
    EXPECT_STREQ(points[2].description, "LONG");
    EXPECT_EQ(points[3].p.x, 3);
    EXPECT_STREQ(points[3].description, "last");  // no line end after the last line
}

TEST(PointList, CtrlZEndsTheList) {
    std::string text =
        "1 1 a\n2 2 b\x1a"
        "3 3 c\n";
    std::FILE* file = cogo::test::temporary_file();
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    auto points = read_point_list(file);
    std::fclose(file);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_STREQ(points[1].description, "b");
}

TEST(LayerName, CutToThirtyOneCharactersAndAtALineEnd) {
    EXPECT_EQ(layer_name("PNTS"), "PNTS");
    EXPECT_EQ(layer_name(std::string(31, 'L')), std::string(31, 'L'));
    EXPECT_EQ(layer_name(std::string(40, 'L')), std::string(31, 'L'));
    EXPECT_EQ(layer_name("TOP\n  0\nLINE"), "TOP");
    EXPECT_EQ(layer_name("A\r\nB"), "A");
    EXPECT_EQ(layer_name(""), "");
}

}  // namespace
}  // namespace cogo
