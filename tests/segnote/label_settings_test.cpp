// segnote's 14-line form of base.inf, parsed from its lines.
#include <gtest/gtest.h>

#include <string>

#include "common/base_info.h"

namespace cogo {
namespace {

TEST(LabelSettings, EveryFieldOfTheFourteenLines) {
    const std::string lines[14] = {"0.25 3 5 1 0.8 15",
                                   "  0.5   2.5 0.3048 4 1",
                                   " ft",
                                   "m",
                                   "2",
                                   "",
                                   "41",
                                   "6",
                                   "Bearing",
                                   "3",
                                   "CV ",
                                   "9",
                                   "4",
                                   "Azimuth"};
    label_settings s = parse_label_settings(lines, 14);
    EXPECT_EQ(s.north_rotation, 0.25);
    EXPECT_EQ(s.length_decimals, 3);
    EXPECT_EQ(s.angle_precision, 5);
    EXPECT_EQ(s.arrow_flag, 1);
    EXPECT_EQ(s.text_width_factor, 0.8);
    EXPECT_EQ(s.text_oblique_angle, 15.0);
    EXPECT_EQ(s.label_offset, 0.5);
    EXPECT_EQ(s.offset_scale, 2.5);
    EXPECT_EQ(s.secondary_factor, 0.3048);
    EXPECT_EQ(s.secondary_decimals, 4);
    EXPECT_EQ(s.dual_units, 1);
    EXPECT_EQ(s.unit_suffix, " ft");
    EXPECT_EQ(s.secondary_suffix, "m");
    EXPECT_EQ(s.line_label_mode, 2);
    EXPECT_EQ(s.line_tag_prefix, "");  // an empty line 6
    EXPECT_EQ(s.next_line_tag, 41);
    EXPECT_EQ(s.line_label_layout, 6);
    EXPECT_EQ(s.line_direction_style, "Bearing");
    EXPECT_EQ(s.curve_label_mode, 3);
    EXPECT_EQ(s.curve_tag_prefix, "CV ");
    EXPECT_EQ(s.next_curve_tag, 9);
    EXPECT_EQ(s.curve_label_layout, 4);
    EXPECT_EQ(s.curve_direction_style, "Azimuth");
}

TEST(LabelSettings, MissingLinesReadAsZeroAndEmpty) {
    const std::string lines[2] = {"1.5", "x 2"};
    label_settings s = parse_label_settings(lines, 2);
    EXPECT_EQ(s.north_rotation, 1.5);
    EXPECT_EQ(s.length_decimals, 0);
    EXPECT_EQ(s.label_offset, 0.0);
    EXPECT_EQ(s.offset_scale, 2.0);
    EXPECT_EQ(s.unit_suffix, "");
    EXPECT_EQ(s.next_curve_tag, 0);
}

}  // namespace
}  // namespace cogo
