// The entity files read back as items: every group the old programs write, in the spelling
// they write it, and the damage that stops the sheet instead of drawing only some of it.
#include "sheet/entity_files.h"

#include <gtest/gtest.h>

#include "tests/sheet/recording_sink.h"
#include "tests/support/temp_file.h"

namespace cogo::sheet {
namespace {

const std::string kHead = "  0\nSECTION\n  2\nENTITIES\n";
const std::string kTail = "  0\nENDSEC\n  0\nEOF";

// A TEXT as segnote writes it, and a line tag with its three attributes (the third with
// the bare "0" code line) and a point block as nodedxf writes it.
const std::string kText =
    "  0\nTEXT\n  8\nLBL\n 10\n1.500000000000000\n 20\n-2.000000000000000\n 40\n"
    "2.000000000000000\n  1\nN 45%%d00'00\" E\n 50\n360.000000000000000\n 41\n"
    "0.800000000000000\n 51\n15.000000000000000\n  7\nROMANS\n 72\n     4\n 11\n"
    "3.000000000000000\n 21\n4.000000000000000\n";
const std::string kLineTag =
    "  0\nINSERT\n  8\nLBL\n66\n     1\n  2\nLIN_NUM\n 10\n5.0\n 20\n6.0\n 41\n10.0\n 42\n10.0\n"
    " 50\n90.0\n 43\n10.0\n"
    "  0\nATTRIB\n  8\nLBL\n 10\n4.0\n 20\n6.0\n 40\n2.0\n  1\nL12\n  2\nLINNUM\n  70\n     0\n"
    " 50\n90.0\n  7\nROMANS\n 72\n     1\n 11\n5.0\n 21\n6.0\n"
    "  0\nATTRIB\n  8\nLBL\n 10\n5.0\n 20\n6.0\n 40\n0.0002\n  1\nN 0%%d E\n  2\nLINBRG\n"
    " 70\n     1\n 73\n    12\n"
    "0\nATTRIB\n  8\nLBL\n 10\n5.0\n 20\n6.0\n 40\n0.0002\n  1\n3.00'\n  2\nLINLEN\n 70\n     1\n"
    " 74\n     2\n"
    "  0\nSEQEND\n  8\nLBL2\n";
const std::string kPointBlock =
    "  0\nINSERT\n  2\nPOINT\n 66\n     1\n  8\nPNTS\n 10\n7.0\n 20\n8.0\n 41\n1.0\n 42\n1.0\n"
    " 43\n1.0\n  0\nATTRIB\n  8\nELEV\n 10\n7.1\n 20\n8.1\n 40\n0.18\n  1\n.\n  2\nELEV\n  70\n"
    "     0\n  0\nSEQEND\n  8\nPNTS\n";

struct read_back {
    test::recording_sink sink;
    entity_file_result result;
};

read_back read(const std::string& text) {
    auto file = cogo::test::file_holding(text);
    read_back r;
    r.result = read_entity_file(file.get(), r.sink);
    return r;
}

TEST(EntityFiles, TheGroupsOfTheOldProgramsInMeaning) {
    read_back r = read(kHead + kText + kLineTag + kPointBlock + kTail);
    ASSERT_EQ(r.result.error, "");
    EXPECT_EQ(r.result.left_out, 0u);
    ASSERT_EQ(r.sink.texts.size(), 1u);
    const text_item& t = r.sink.texts[0];
    EXPECT_EQ(t.layer, "LBL");
    EXPECT_EQ(t.text, "N 45%%d00'00\" E");
    EXPECT_EQ(t.style, "ROMANS");
    EXPECT_EQ(t.first.x, 1.5);
    EXPECT_EQ(t.first.y, -2.0);
    EXPECT_TRUE(t.has_align);
    EXPECT_EQ(t.align.x, 3.0);
    EXPECT_EQ(t.align.y, 4.0);
    EXPECT_EQ(t.height, 2.0);
    EXPECT_EQ(t.rotation, 360.0);
    EXPECT_EQ(t.width_factor, 0.8);
    EXPECT_EQ(t.oblique, 15.0);
    EXPECT_EQ(t.horizontal, 4);

    ASSERT_EQ(r.sink.inserts.size(), 2u);
    const insert_item& tag = r.sink.inserts[0];
    EXPECT_EQ(tag.block, "LIN_NUM");
    EXPECT_EQ(tag.layer, "LBL");
    EXPECT_EQ(tag.end_layer, "LBL2");
    EXPECT_EQ(tag.at.x, 5.0);
    EXPECT_EQ(tag.x_scale, 10.0);
    EXPECT_EQ(tag.rotation, 90.0);
    ASSERT_EQ(tag.attributes.size(), 3u);
    EXPECT_EQ(tag.attribute("LINNUM"), "L12");
    EXPECT_EQ(tag.attribute("LINBRG"), "N 0%%d E");
    EXPECT_EQ(tag.attribute("LINLEN"), "3.00'");
    EXPECT_EQ(tag.attribute("NONE"), "");
    EXPECT_FALSE(tag.attributes[0].invisible());
    EXPECT_EQ(tag.attributes[0].horizontal, 1);
    EXPECT_TRUE(tag.attributes[1].invisible());
    // An attribute's vertical alignment is its group 74; its 73 is a field length.
    EXPECT_EQ(tag.attributes[1].vertical, 0);
    EXPECT_EQ(tag.attributes[2].vertical, 2);

    const insert_item& point = r.sink.inserts[1];
    EXPECT_EQ(point.block, "POINT");
    EXPECT_EQ(point.layer, "PNTS");
    ASSERT_EQ(point.attributes.size(), 1u);
    EXPECT_EQ(point.attributes[0].layer, "ELEV");
    EXPECT_EQ(point.attributes[0].text, ".");
}

TEST(EntityFiles, OtherKindsAreLeftOutAndCounted) {
    const std::string other =
        "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n"
        "  0\nINSERT\n  2\nNORTH\n  8\n0\n 10\n0\n 20\n0\n"
        "  0\nINSERT\n  2\npoint\n 66\n1\n  8\n0\n  0\nATTRIB\n  2\nX\n  1\nY\n  0\nSEQEND\n"
        "  0\nATTRIB\n  2\nX\n  1\nstray\n  0\nSEQEND\n";
    read_back r = read(kHead + other + kText + kTail);
    EXPECT_EQ(r.result.error, "");
    EXPECT_EQ(r.result.left_out, 5u);
    EXPECT_EQ(r.sink.texts.size(), 1u);
    EXPECT_TRUE(r.sink.inserts.empty());
}

TEST(EntityFiles, DamageStopsTheReading) {
    std::string many;
    for (int i = 0; i < 65; ++i) many += "  0\nATTRIB\n  2\nT\n  1\nv\n";
    const std::string insert = "  0\nINSERT\n  2\nPOINT\n 66\n     1\n  8\nPNTS\n";
    struct row {
        std::string text;
        std::size_t texts;  // read before the damage
        std::string error;
    };
    const row rows[] = {
        {"", 0, "the file ends too early, after line 0"},
        {"garbage\n", 0, "line 1: no group code"},
        {kHead + kText, 0, "the file ends too early, after line 30"},
        {kHead + insert + "  0\nATTRIB\n  2\nT\n  1\nv\n" + kText + kTail, 0,
         "line 5: the attributes of the INSERT end without a SEQEND"},
        {kHead + insert + "  0\nATTRIB\n  2\nT\n  1\nv\n" + kTail, 0,
         "line 5: the attributes of the INSERT end without a SEQEND"},
        {kHead + insert + "  0\nATTRIB\n  2\nT\n  1\nv\n", 0,
         "the file ends too early, after line 18"},
        {kHead + insert + many + "  0\nSEQEND\n" + kTail, 0,
         "line 5: an INSERT with more than 64 attributes"},
        {kHead + "  0\nTEXT\n 10\nnan\n" + kTail, 0,
         "line 5: group 10 of the TEXT holds no number"},
        {kHead + "  0\nTEXT\n 40\n1e999\n" + kTail, 0,
         "line 5: group 40 of the TEXT holds no number"},
        {kHead + "  0\nTEXT\n 72\n1.5\n" + kTail, 0,
         "line 5: group 72 of the TEXT holds no number"},
        {kHead + "  0\nINSERT\n  2\nPOINT\n 41\n\n" + kTail, 0,
         "line 5: group 41 of the INSERT holds no number"},
        {kHead + kText + insert + "  0\nATTRIB\n 10\n0x1\n" + kTail, 1,
         "line 39: group 10 of the ATTRIB holds no number"},
    };
    for (const row& r : rows) {
        read_back got = read(r.text);
        EXPECT_EQ(got.result.error, r.error) << r.text.substr(0, 80);
        EXPECT_EQ(got.sink.texts.size(), r.texts) << r.text.substr(0, 80);
        EXPECT_TRUE(got.sink.inserts.empty()) << r.text.substr(0, 80);
    }
}

// Every item in the order it came, told apart by its kind, its text or block and its place.
struct ordered_sink : test::recording_sink {
    std::vector<std::string> order;
    void insert(const insert_item& x) override {
        order.push_back("insert " + x.block + " " + std::to_string(x.at.x) + " " +
                        std::to_string(x.attributes.size()) + " " + x.end_layer);
    }
    void text(const text_item& x) override {
        order.push_back("text " + x.text + " " + std::to_string(x.first.y));
    }
};

struct both_readings {
    ordered_sink alone, ahead;
    entity_file_result alone_result, ahead_result;
};

both_readings read_both_ways(const std::string& text) {
    both_readings r;
    auto file = cogo::test::file_holding(text);
    r.alone_result = read_entity_file(file.get(), r.alone);
    std::rewind(file.get());
    r.ahead_result = read_entity_file_ahead(file.get(), r.ahead);
    return r;
}

// Read on a helper, the items come in the same order, in many batches, with the same end:
// the whole file, or the damage and the items before it.
TEST(EntityFilesAhead, TheSameItemsInTheSameOrder) {
    std::string body;
    for (int i = 0; i < 3000; ++i) body += i % 3 == 0 ? kPointBlock : i % 3 == 1 ? kText : kLineTag;
    const std::string damaged = "  0\nTEXT\n 10\nnot a number\n";
    for (const std::string& file :
         {kHead + body + kTail, kHead + body + damaged + kText + kTail, kHead + kTail}) {
        const both_readings r = read_both_ways(file);
        EXPECT_EQ(r.ahead.order, r.alone.order);
        EXPECT_EQ(r.ahead_result.error, r.alone_result.error);
        EXPECT_EQ(r.ahead_result.left_out, r.alone_result.left_out);
    }
    const both_readings whole = read_both_ways(kHead + body + kTail);
    EXPECT_EQ(whole.alone.order.size(), 3000u);
    EXPECT_EQ(whole.alone_result.error, "");
    const both_readings cut = read_both_ways(kHead + body + damaged + kText + kTail);
    EXPECT_EQ(cut.alone.order.size(), 3000u);
    EXPECT_NE(cut.alone_result.error, "");
}

}  // namespace
}  // namespace cogo::sheet
