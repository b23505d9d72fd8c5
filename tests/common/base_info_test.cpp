#include "common/base_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cogo;

namespace {
base_info transformation(const std::vector<std::string>& lines) {
    return parse_transformation(lines.data(), lines.size());
}
}  // namespace

TEST(Transformation, BothLinesWithSuffixes) {
    base_info info = transformation({"  10 20   30 40 0.5", "1 3.28 100 2 ft@m@ rest"});
    EXPECT_EQ(info.drawing_base.x, 10);
    EXPECT_EQ(info.drawing_base.y, 20);
    EXPECT_EQ(info.survey_base.x, 30);
    EXPECT_EQ(info.survey_base.y, 40);
    EXPECT_EQ(info.rotation, 0.5);
    EXPECT_EQ(info.dual_units, 1);
    EXPECT_DOUBLE_EQ(info.secondary_factor, 3.28);
    EXPECT_EQ(info.station_interval, 100);
    EXPECT_EQ(info.secondary_decimals, 2);
    EXPECT_EQ(info.unit_suffix, "ft");
    EXPECT_EQ(info.secondary_suffix, "m");
}

TEST(Transformation, SuffixRules) {
    struct {
        const char* line2;
        const char* unit;
        const char* secondary;
    } cases[] = {
        {"1 3.28 100 2  ft@m@", " ft", "m"},  // a second blank begins the text
        {"1 3.28 100 2 ft@@@m@", "ft", "m"},  // a run of "@" is one separator
        {"1 3.28 100 2 sq ft@sq m@x", "sq ft", "sq m"},
        {"1 3.28 100 2 ft", "ft", ""},  // no "@": to the line end
        {"1 3.28 100 2 @m@", "m", ""},  // a leading "@" separates too: no empty text
        {"1 3.28 100 2 @ft@m@", "ft", "m"},
        {"1 3.28 100 2 ft@@m@", "ft", "m"},
        {"1 3.28 100 2 @@ft@@m@", "ft", "m"},
        {"1 3.28 100 2 ft@", "ft", ""},
        {"1 3.28 100 2 @@@", "", ""},  // no text at all
        {"1 3.28 100 2", "", ""},
    };
    for (const auto& c : cases) {
        base_info info = transformation({"0 0 0 0 0", c.line2});
        EXPECT_EQ(info.unit_suffix, c.unit) << c.line2;
        EXPECT_EQ(info.secondary_suffix, c.secondary) << c.line2;
    }
}

TEST(Transformation, MissingLinesAndJunkReadAsZero) {
    base_info info = transformation({"abc 5"});
    EXPECT_EQ(info.drawing_base.x, 0);
    EXPECT_EQ(info.drawing_base.y, 5);
    EXPECT_EQ(info.station_interval, 0);
    EXPECT_EQ(info.unit_suffix, "");
}

TEST(LabelSettings, FourteenLines) {
    std::vector<std::string> lines = {"0.25 2 3 1 0.8 15",
                                      "1.5 2 0.3048 1 1",
                                      "'",
                                      " m",
                                      "2",
                                      "",
                                      "17",
                                      "5",
                                      "Bearing",
                                      "3",
                                      "C",
                                      "9",
                                      "4",
                                      "Az"};
    label_settings s = parse_label_settings(lines.data(), lines.size());
    EXPECT_EQ(s.north_rotation, 0.25);
    EXPECT_EQ(s.length_decimals, 2);
    EXPECT_EQ(s.angle_precision, 3);
    EXPECT_EQ(s.arrow_flag, 1);
    EXPECT_EQ(s.text_width_factor, 0.8);
    EXPECT_EQ(s.text_oblique_angle, 15);
    EXPECT_EQ(s.label_offset, 1.5);
    EXPECT_EQ(s.offset_scale, 2);
    EXPECT_EQ(s.secondary_factor, 0.3048);
    EXPECT_EQ(s.secondary_decimals, 1);
    EXPECT_EQ(s.dual_units, 1);
    EXPECT_EQ(s.unit_suffix, "'");
    EXPECT_EQ(s.secondary_suffix, " m");
    EXPECT_EQ(s.line_label_mode, 2);
    EXPECT_EQ(s.line_tag_prefix, "");
    EXPECT_EQ(s.next_line_tag, 17);
    EXPECT_EQ(s.line_label_layout, 5);
    EXPECT_EQ(s.line_direction_style, "Bearing");
    EXPECT_EQ(s.curve_label_mode, 3);
    EXPECT_EQ(s.curve_tag_prefix, "C");
    EXPECT_EQ(s.next_curve_tag, 9);
    EXPECT_EQ(s.curve_label_layout, 4);
    EXPECT_EQ(s.curve_direction_style, "Az");
}

// A text of base.inf ends at a NUL, as the old line reads took it: no NUL reaches a report
// or a DXF, whatever stands after it.
TEST(BaseInfoTexts, ANulEndsEveryText) {
    using namespace std::string_literals;
    struct {
        std::string line2;
        const char* unit;
        const char* secondary;
    } transformations[] = {
        {"1 3.28 100 2 ft\0xx@m@"s, "ft", "m"}, {"1 3.28 100 2 ft@m\0xx@"s, "ft", "m"},
        {"1 3.28 100 2 \0ft@m@"s, "", "m"},     {"1 3.28 100 2 ft@\0@m@"s, "ft", ""},
        {"1 3.28 100 2 ft\0@m@"s, "ft", "m"},
    };
    for (const auto& c : transformations) {
        base_info info = transformation({"0 0 0 0 0", c.line2});
        EXPECT_EQ(info.unit_suffix, c.unit) << c.line2.size();
        EXPECT_EQ(info.secondary_suffix, c.secondary) << c.line2.size();
    }
    // Each text line of the label settings, with a NUL at its start, inside and at its end.
    const std::size_t text_lines[] = {2, 3, 5, 8, 10, 13};
    for (std::size_t line : text_lines) {
        for (const std::string& text : {"\0tail"s, "ab\0cd"s, "ab\0"s}) {
            std::vector<std::string> lines(14, "1");
            lines[line] = text;
            label_settings s = parse_label_settings(lines.data(), lines.size());
            const std::string* fields[] = {&s.unit_suffix,      &s.secondary_suffix,
                                           &s.line_tag_prefix,  &s.line_direction_style,
                                           &s.curve_tag_prefix, &s.curve_direction_style};
            for (const std::string* f : fields) EXPECT_EQ(f->find('\0'), std::string::npos);
            std::string expected = text.substr(0, text.find('\0'));
            const std::string& got = line == 2    ? s.unit_suffix
                                     : line == 3  ? s.secondary_suffix
                                     : line == 5  ? s.line_tag_prefix
                                     : line == 8  ? s.line_direction_style
                                     : line == 10 ? s.curve_tag_prefix
                                                  : s.curve_direction_style;
            EXPECT_EQ(got, expected) << "line " << line + 1;
        }
    }
}
