// The DXF group writers: reals exactly as the printf conversions write them, flags in six
// columns, and values that are no finite number flagged.
#include "common/dxf_writer.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace cogo {
namespace {

// Reals are written by a fast conversion; it must give printf's "%.15lf" text to the byte.
TEST(DxfEntities, RealsMatchPrintf) {
    std::mt19937_64 gen(12345);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-20, 25);
    dxf_entities out;
    std::string expected;
    // The longest text is that of -1.7976931348623157e308: sign, 309 digits, point, 15 decimals
    // and line end make 327 characters, which fit.
    char text[512];
    // Both texts grow side by side and are compared once after all values, so a wrong byte
    // anywhere fails the test.
    auto check = [&](double v) {
        out.real(v);
        std::snprintf(text, sizeof text, "%.15lf\n", v);
        expected += text;
    };
    for (int i = 0; i < 20000; ++i) check(mantissa(gen) * std::pow(10.0, exponent(gen)));
    // Near halves of the last decimal, such as 1.5e-15, are rounded by the exact binary value and
    // not by the decimal literal. -1e-20 prints as zeros but keeps its minus.
    for (double v : {0.0, -0.0, 0.5e-15, 1.5e-15, 2.5e-15, -1e-20, 1e300, -1.7976931348623157e308,
                     360.0, 0.1, 2.0 / 3.0, 123456789.000000000000005})
        check(v);
    EXPECT_EQ(out.text(), expected);
    EXPECT_TRUE(out.sound());
}

TEST(DxfEntities, FlagsAndUnsoundValues) {
    dxf_entities out;
    out.flag(4);
    // Seven digits do not fit the six columns and are written whole, not cut.
    out.flag(1234567);
    EXPECT_EQ(out.text(), "     4\n1234567\n");
    EXPECT_TRUE(out.sound());
    out.real(std::nan(""));
    EXPECT_FALSE(out.sound());
    // Without clear() a false left by the NaN could not be told from one caused by the infinity.
    out.clear();
    out.real(INFINITY);
    EXPECT_FALSE(out.sound());
    out.clear();
    EXPECT_TRUE(out.sound());
    EXPECT_EQ(out.text(), "");
}

std::string printf16(double value) {
    char text[400];
    std::snprintf(text, sizeof text, "%.16lf", value);
    return text;
}

// The 16 sets the number of decimals. real() ends its text with a line end, which printf16 does
// not write, so the last character is cut off.
std::string fixed16(double value) {
    dxf_entities out(16);
    out.real(value);
    return out.text().substr(0, out.text().size() - 1);
}

TEST(Fixed16, SameTextAsPrintf) {
    const double table[] = {0.0,
                            -0.0,
                            1.0,
                            -1.0,
                            0.5e-16,
                            1.5e-16,
                            2.5e-16,
                            5e-17,
                            -5e-17,
                            1e-16,
                            0.1,
                            1.0 / 3,
                            123.456,
                            -98765.4321,
                            1e15,
                            1e16,
                            1e17,
                            1e22,
                            1e300,
                            -1e300,
                            DBL_MAX,
                            -DBL_MAX,
                            DBL_MIN,
                            5e-324,
                            0.12345678901234565,
                            2.00000000000000005};
    for (double v : table) EXPECT_EQ(fixed16(v), printf16(v)) << v;
    std::mt19937_64 rng(11);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns spread over the whole range of exponents, so many of these values
        // are huge or tiny. w fills in the middle: an integer below 2^53, exact in a double,
        // divided by a power of two from 2^0 to 2^79.
        std::uint64_t bits = rng();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) continue;
        ASSERT_EQ(fixed16(v), printf16(v)) << v;
        double w = std::ldexp(static_cast<double>(rng() >> 11), -static_cast<int>(rng() % 80));
        ASSERT_EQ(fixed16(w), printf16(w)) << w;
    }
}

// The groups of a complete drawing: every code line right-aligned in three columns.
TEST(DxfEntities, WholeGroupsOfACompleteDrawing) {
    // The 3 gives three decimals, hence 2.500. The count passed to begin_table goes out as group
    // 70 as it stands. code() writes a code line alone: 999 fills the three columns and 1071 runs
    // over them uncut.
    dxf_entities out(3);
    out.begin_section("TABLES");
    out.begin_table("LAYER", 2);
    out.text_group(2, "LOTS");
    out.int_group(62, 3);
    out.real_group(40, 2.5);
    out.code(999);
    out.code(1071);
    out.end_table();
    out.end_section();
    out.end_of_file();
    EXPECT_EQ(out.text(),
              "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n     2\n"
              "  2\nLOTS\n 62\n     3\n 40\n2.500\n999\n1071\n  0\nENDTAB\n  0\nENDSEC\n"
              "  0\nEOF\n");
}

}  // namespace
}  // namespace cogo
