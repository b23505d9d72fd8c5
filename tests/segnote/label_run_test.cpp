// The labels drawn on helper threads against the same labels drawn as they are read.
#include "segnote/label_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "common/base_info.h"
#include "tests/support/temporary_file.h"

namespace cogo::segnote {
namespace {

// The settings of the benchmark's base.inf: lines and curves tagged where their texts do
// not fit (mode 2), tag numbers from 1.
label_settings tagging_settings() {
    const std::string lines[] = {"0.1 2 4 1 1 0",
                                 "1 0.5 0.3048 3 1",
                                 "'",
                                 "m",
                                 "2",
                                 "L",
                                 "1",
                                 "0",
                                 "B",
                                 "2",
                                 "C",
                                 "1",
                                 "0",
                                 "B"};
    return parse_label_settings(lines, std::size(lines));
}

// Lines and curves of every size, so that some labels are tag blocks and some are not, and
// comments between them.
std::string label_list(int records) {
    std::mt19937 random(11);
    std::string text;
    for (int i = 0; i < records; ++i) {
        const double x = random() % 10000, y = random() % 10000;
        const double size = 0.5 + random() % 400;
        if (i % 17 == 0) text += "; a comment\n";
        if (random() % 2 == 0)
            text += "L " + std::to_string(x) + " " + std::to_string(y) + " " +
                    std::to_string(x + size) + " " + std::to_string(y + size / 3) + "\n";
        else
            text += "C " + std::to_string(x) + " " + std::to_string(y) + " " +
                    std::to_string(size / 4) + " 0.3 " + std::to_string(0.3 + size / 200) + "\n";
    }
    return text;
}

struct drawn {
    bool sound;
    std::string entities;
    int line_tag, curve_tag;
};

drawn draw(const std::string& list, const label_pace& pace) {
    std::FILE* f = test::temporary_file();
    std::fwrite(list.data(), 1, list.size(), f);
    std::rewind(f);
    platform::text_reader reader(f, 150, platform::text_reader::overlong::cut);
    label_arguments args{10.0, 2.5, "LABELS", "ROMANS"};
    label_writer writer(args, tagging_settings());
    drawn d;
    d.sound = write_labels(
        reader, writer, [&d](std::string_view bytes) { d.entities += bytes; }, pace);
    d.line_tag = writer.next_line_tag();
    d.curve_tag = writer.next_curve_tag();
    std::fclose(f);
    return d;
}

TEST(WriteLabels, HelpersChangeNothingOfTheEntitiesOrTheTagNumbers) {
    const std::string list = label_list(700);
    const drawn alone = draw(list, {});
    ASSERT_TRUE(alone.sound);
    // Both kinds of label, tags among them.
    ASSERT_GT(alone.line_tag, 10);
    ASSERT_GT(alone.curve_tag, 10);
    EXPECT_NE(alone.entities.find("LIN_NUM"), std::string::npos);
    EXPECT_NE(alone.entities.find("CRV_NUM"), std::string::npos);
    for (const label_pace pace : {label_pace{1, 1}, label_pace{3, 7}, label_pace{4, 256}}) {
        const drawn ahead = draw(list, pace);
        EXPECT_TRUE(ahead.sound);
        EXPECT_EQ(ahead.entities, alone.entities) << pace.helpers << " helpers";
        EXPECT_EQ(ahead.line_tag, alone.line_tag);
        EXPECT_EQ(ahead.curve_tag, alone.curve_tag);
    }
}

// A record whose entities would hold a number that is no finite number ends the labels
// there: the entities of the records before it are handed out, none after it.
TEST(WriteLabels, AnUnsoundRecordEndsThemWhereItStands) {
    const std::string before = label_list(300);
    const std::string list = before + "L 1e308 0 -1e308 0\n" + label_list(50);
    const drawn expected = draw(before, {});
    for (const label_pace pace : {label_pace{}, label_pace{2, 9}, label_pace{3, 1000}}) {
        const drawn d = draw(list, pace);
        EXPECT_FALSE(d.sound) << pace.helpers << " helpers";
        EXPECT_EQ(d.entities, expected.entities) << pace.helpers << " helpers";
    }
}

}  // namespace
}  // namespace cogo::segnote
