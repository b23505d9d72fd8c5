// The width estimates, the length text, the record fields and the real-number lines of the
// label writer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "segnote/labels.h"

namespace cogo::segnote {
namespace {

label_settings plain_settings() {
    label_settings s;
    s.text_width_factor = 1.0;
    s.length_decimals = 2;
    return s;
}

label_arguments sized(double txtsz) {
    label_arguments a;
    a.scale = 1.0;
    a.txtsz = txtsz;
    a.layer = "0";
    a.textstle = "STANDARD";
    return a;
}

TEST(CharWidth, TableFactorsTimesTextSize) {
    label_writer w(sized(2.0), plain_settings());
    struct case_row {
        char c;
        double factor;
    } rows[] = {{'1', 0.238094}, {'4', 0.714284},   {'6', 0.619046},  {'9', 0.619046},
                {'E', 0.619046}, {'%', 0.190476},   {'\'', 0.095238}, {'.', 0.095238},
                {'m', 1.047618}, {'"', 0.380952},   {'L', 0.571428},  {'=', 0.857142},
                {'[', 0.333332}, {']', 0.333332},   {'A', 0.666666},  {'0', 0.666666},
                {' ', 0.666666}, {'\xe9', 0.666666}};
    for (const auto& row : rows) EXPECT_DOUBLE_EQ(w.char_width(row.c), row.factor * 2.0) << row.c;
}

TEST(TextWidth, ControlCodeCountsAsOneCharacter) {
    label_writer w(sized(1.0), plain_settings());
    double sum = 0.666666 /*N*/ + 0.714284 /*4*/ + 0.666666 /*5*/ + 0.190476 /*%*/ +
                 0.666666 /*3*/ + 0.666666 /*0*/ + 0.095238 /*'*/ + 0.619046 /*E*/;
    EXPECT_DOUBLE_EQ(w.text_width("N45%%d30'E"), sum + 7 * 0.28571429);
    EXPECT_DOUBLE_EQ(w.text_width("L12"), 0.571428 + 0.238094 + 0.666666 + 2 * 0.28571429);
    // A '%' at the end skips no more than is there.
    EXPECT_DOUBLE_EQ(w.text_width("5%"), 0.666666 + 0.190476 + 0.28571429);
}

TEST(TextWidth, ScaledByTextSizeAndWidthFactor) {
    label_settings s = plain_settings();
    s.text_width_factor = 0.8;
    label_writer w(sized(2.5), s);
    EXPECT_DOUBLE_EQ(w.text_width("L12"),
                     ((2 * 2.5 * 0.28571429) + 2.5 * (0.571428 + 0.238094 + 0.666666)) * 0.8);
}

TEST(ArcTextWidth, NarrowCharactersAndTheirFollowers) {
    label_writer w(sized(1.0), plain_settings());
    EXPECT_NEAR(w.arc_text_width("R=1"), 2.4, 1e-12);
    // '1' is narrow and makes the next position narrow too: 1,.7,.7(after 1),.7(.),.7(after .)
    EXPECT_NEAR(w.arc_text_width("A11.5"), 1.0 + 0.7 + 0.7 + 0.7 + 0.7 - 0.3, 1e-12);
    EXPECT_NEAR(w.arc_text_width(",'"), 0.7 + 0.7 - 0.3, 1e-12);
    label_settings s = plain_settings();
    s.text_width_factor = 3.0;  // does not enter the arc estimate
    label_writer w3(sized(2.0), s);
    EXPECT_NEAR(w3.arc_text_width("R=1"), 4.8, 1e-12);
}

TEST(LengthText, SingleAndDualUnits) {
    label_settings s = plain_settings();
    s.length_decimals = 1;
    s.unit_suffix = "'";
    s.dual_units = 1;
    s.secondary_factor = 0.5;
    s.secondary_decimals = 1;
    s.secondary_suffix = "m";
    EXPECT_EQ(label_writer(sized(1), s).length_text(10), "10.0' [5.0m]");
    s.dual_units = 2;
    EXPECT_EQ(label_writer(sized(1), s).length_text(10), "10.0'");
    s.length_decimals = -4;  // held to 0 decimals
    s.dual_units = 1;
    s.secondary_decimals = 99;  // held to 15
    EXPECT_EQ(label_writer(sized(1), s).length_text(10), "10' [5.000000000000000m]");
}

TEST(RecordFields, WordsAfterTheKind) {
    double f[5];
    record_fields("C  1.5\t-2e1 x7  3", f, 5);
    EXPECT_EQ(f[0], 1.5);
    EXPECT_EQ(f[1], -20.0);
    EXPECT_EQ(f[2], 0.0);  // not a number
    EXPECT_EQ(f[3], 3.0);
    EXPECT_EQ(f[4], 0.0);  // missing
    record_fields("L12abc 4 5", f, 2);
    EXPECT_EQ(f[0], 4.0);
    EXPECT_EQ(f[1], 5.0);
}

}  // namespace
}  // namespace cogo::segnote
