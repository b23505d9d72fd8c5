#include "common/c_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using cogo::c_format;

namespace {

struct fixed_case {
    const char* format;
    double value;
    const char* text;
};

// The bytes glibc's printf gives, which every build must give whatever its C library does:
// exact halves of the binary value go to even, and the digits are those of the exact value.
TEST(CFormat, FixedDecimalsAreTheProjectsOwn) {
    const fixed_case cases[] = {
        {"%.2f", 0.125, "0.12"},
        {"%.2f", 0.375, "0.38"},
        {"%.0f", 2.5, "2"},
        {"%.0lf", 3.5, "4"},
        {"%.0f", 0.5, "0"},
        {"%.1f", 0.25, "0.2"},
        {"%.16f", 5123.456789, "5123.4567889999998442"},
        {"%.0f", 1e23, "99999999999999991611392"},
        {"%10.2lf", 1234.5678, "   1234.57"},
        {"%-10.3f|", -1.0005, "-1.000    |"},
        {"%f", 1.0 / 3, "0.333333"},
        {"%.4lf", 43560.0 / 7, "6222.8571"},
        {"%.2f", -0.001, "-0.00"},
        {"%.3f", std::numeric_limits<double>::infinity(), "inf"},
        {"%5.1f", -std::numeric_limits<double>::infinity(), " -inf"},
        {"%.1f", std::nan(""), "nan"},
    };
    for (const fixed_case& c : cases) EXPECT_EQ(c_format(c.format, c.value), c.text) << c.format;
}

TEST(CFormat, StarWidthAndPrecisionReachTheFixedWriter) {
    EXPECT_EQ(c_format("%*.*f", 8, 2, 0.125), "    0.12");
    EXPECT_EQ(c_format("%*.*f|", -8, 2, 0.125), "0.12    |");
    EXPECT_EQ(c_format("%.*lf", 0, 4.5), "4");
}

TEST(CFormat, ArgumentsAreTakenInOrderAcrossConversions) {
    EXPECT_EQ(c_format("%s=%d, %.1f%% of %lu; %c%5s|%-3d|%x %lld %u", "n", -7, 12.25, 40UL, 'Z',
                       "ab", 5, 255u, -1234567890123LL, 4000000000u),
              "n=-7, 12.2% of 40; Z   ab|5  |ff -1234567890123 4000000000");
    EXPECT_EQ(c_format("%.3s %.3s%3d %.2d:%.2d", "Thursday", "January", 1, 0, 5),
              "Thu Jan  1 00:05");
}

TEST(CFormat, TwoStageFormatsKeepTheirPrecision) {
    std::string second = c_format("Perimeter = %%.%dlf", 3);
    EXPECT_EQ(second, "Perimeter = %.3lf");
    EXPECT_EQ(cogo::c_format_dynamic(second, 1234.5625), "Perimeter = 1234.562");
    std::string row = c_format("N %%16.%dlf %%s", 4);
    EXPECT_EQ(cogo::c_format_dynamic(row, 5000.0, "IP"), "N        5000.0000 IP");
}

TEST(CFormat, LongTextsAreWhole) {
    std::string long_text(3000, 'x');
    EXPECT_EQ(c_format("<%s>", long_text.c_str()), "<" + long_text + ">");
    EXPECT_EQ(c_format("%.0f", 1e300).size(), 301u);
}

}  // namespace
