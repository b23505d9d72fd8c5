// The DXF reader: groups of a code line and a value line in every spelling the entity
// files use, the damage it must report instead of reading on, and the entities of the
// ENTITIES section handed out one at a time.
#include "common/dxf_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_file.h"

namespace cogo {
namespace {

using test::file_holding;

struct read_groups {
    std::vector<dxf_group> groups;
    dxf_status last = dxf_status::ok;
    std::size_t line = 0;
};

// Collects groups until next() gives something other than ok. The plain end of the file stops the
// loop just as damage does, so a test has to look at last to tell them apart.
read_groups groups_of(const std::string& text) {
    auto file = file_holding(text);
    dxf_group_reader reader(file.get());
    read_groups out;
    dxf_group g;
    while ((out.last = reader.next(g)) == dxf_status::ok) out.groups.push_back(g);
    out.line = reader.line();
    return out;
}

TEST(DxfGroupReader, CodeLinesAsTheEntityFilesWriteThem) {
    struct row {
        const char* text;
        int code;
        const char* value;
    };
    // Blanks around a code are dropped, but a value keeps its own: "     1" stays six characters
    // long and "%%d text " keeps its last blank. Of "\r\n" both bytes go. An empty line is a valid
    // value.
    const row rows[] = {
        {"  0\nSECTION\n", 0, "SECTION"},
        {" 10\n0.1200847666287070\n", 10, "0.1200847666287070"},
        {"66\n     1\n", 66, "     1"},
        {"  70\n     0\n", 70, "     0"},
        {"0\nATTRIB\n", 0, "ATTRIB"},
        {"  1\r\n%%d text \r\n", 1, "%%d text "},
        {"999 \ncomment\n", 999, "comment"},
        {"1071\nx\n", 1071, "x"},
        {"-5\nref\n", -5, "ref"},
        {"  1\n\n", 1, ""},
        {"  0\nEOF", 0, "EOF"},  // the entity files end without a line end
    };
    for (const row& r : rows) {
        read_groups got = groups_of(r.text);
        EXPECT_EQ(got.last, dxf_status::end) << r.text;
        ASSERT_EQ(got.groups.size(), 1u) << r.text;
        EXPECT_EQ(got.groups[0].code, r.code) << r.text;
        EXPECT_EQ(got.groups[0].value, r.value) << r.text;
    }
}

TEST(DxfGroupReader, DamageIsReportedWithItsLine) {
    // One character over the limit, which must be refused, and exactly at the limit, which must
    // still be read.
    const std::string long_value(kDxfLongestLine + 1, 'x');
    const std::string longest_value(kDxfLongestLine, 'x');
    struct row {
        std::string text;
        std::size_t good_groups;
        dxf_status status;
        std::size_t line;
    };
    // -6 and 1072 lie just outside -5 and 1071, which the table above accepts. A bad or lonely
    // code is reported at its own line, a bad value at the value's line. At a regular end the line
    // is that of the last group's code: 3 for two groups on four lines. The length limit holds for
    // code lines too, even when the excess is blanks.
    const row rows[] = {
        {"", 0, dxf_status::end, 0},
        {"  0\nSECTION\nabc\nx\n", 1, dxf_status::bad_code, 3},
        {"\n\n", 0, dxf_status::bad_code, 1},
        {"1.5\nx\n", 0, dxf_status::bad_code, 1},
        {"1072\nx\n", 0, dxf_status::bad_code, 1},
        {"-6\nx\n", 0, dxf_status::bad_code, 1},
        {"99999999999999999999\nx\n", 0, dxf_status::bad_code, 1},
        {"  0\nTEXT\n 10", 1, dxf_status::no_value, 3},
        {"  1\n" + long_value + "\n", 0, dxf_status::long_line, 2},
        {"  1\n" + longest_value + "\n  0\nEOF\n", 2, dxf_status::end, 3},
        {std::string(kDxfLongestLine + 5, ' ') + "0\nx\n", 0, dxf_status::long_line, 1},
        {"  1\nab\rcd\n", 0, dxf_status::line_end_in_value, 2},
    };
    for (const row& r : rows) {
        read_groups got = groups_of(r.text);
        EXPECT_EQ(got.groups.size(), r.good_groups) << r.text.substr(0, 40);
        EXPECT_EQ(got.last, r.status) << r.text.substr(0, 40);
        EXPECT_EQ(got.line, r.line) << r.text.substr(0, 40);
    }
}

TEST(DxfValues, RealsAreFiniteDecimalNumbersOnly) {
    struct row {
        const char* text;
        bool ok;
        double value;
    };
    // Blanks may surround a number but not split it. strtod would take inf, nan and 0x10, yet they
    // are refused here; so are 1e309, too large for a double, and 1e-400, which would come out as
    // zero. The number must use up the whole text, so "12abc" gives false and not 12.
    const row rows[] = {
        {"0.1200847666287070", true, 0.1200847666287070},
        {"  -5 ", true, -5.0},
        {"+.5", true, 0.5},
        {"360.000000000000000", true, 360.0},
        {"1e308", true, 1e308},
        {"-2.5E-3", true, -0.0025},
        {"1e309", false, 0},
        {"1e-400", false, 0},
        {"inf", false, 0},
        {"-nan", false, 0},
        {"0x10", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {".", false, 0},
        {"1.5e", false, 0},
        {"1,5", false, 0},
        {"12abc", false, 0},
        {"1 2", false, 0},
        {"--1", false, 0},
    };
    for (const row& r : rows) {
        // No row expects -99, so a conversion that returns true without setting v fails the
        // comparison.
        double v = -99.0;
        EXPECT_EQ(dxf_real(r.text, v), r.ok) << r.text;
        if (r.ok) {
            EXPECT_EQ(v, r.value) << r.text;
        }
    }
}

TEST(DxfValues, IntegersAreSignAndDigitsOnly) {
    struct row {
        const char* text;
        bool ok;
        long long value;
    };
    // 9223372036854775807 is 2^63 - 1, the largest long long; one more must give false instead of
    // wrapping to a negative number. "1.0" and "1e3" are refused although their values are whole.
    const row rows[] = {
        {"     1", true, 1},
        {"-32768", true, -32768},
        {"+7 ", true, 7},
        {"9223372036854775807", true, 9223372036854775807LL},
        {"9223372036854775808", false, 0},
        {"1.0", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"1e3", false, 0},
        {"12 3", false, 0},
    };
    for (const row& r : rows) {
        long long v = -99;
        EXPECT_EQ(dxf_integer(r.text, v), r.ok) << r.text;
        if (r.ok) {
            EXPECT_EQ(v, r.value) << r.text;
        }
    }
}

// The three lists run in step: index i in each belongs to the same entity.
struct read_entities {
    std::vector<std::string> types;
    std::vector<std::size_t> sizes;
    std::vector<std::size_t> lines;
    std::string error;
};

read_entities entities_of(const std::string& text, int passes = 1) {
    auto file = file_holding(text);
    dxf_entity_reader reader(file.get());
    read_entities out;
    // One entity object is handed to next() again and again, so its type, size and line are copied
    // out before the following call.
    dxf_entity e;
    for (int pass = 0; pass < passes; ++pass) {
        if (pass > 0) reader.rewind();
        while (reader.next(e)) {
            out.types.push_back(e.type);
            out.sizes.push_back(e.size);
            out.lines.push_back(e.line);
        }
    }
    out.error = reader.error();
    return out;
}

const std::string kTwoEntities =
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nTEXT\n  8\nLBL\n 10\n1.0\n 20\n2.0\n  1\nA\n"
    "  0\nINSERT\n  2\nPOINT\n 66\n     1\n  8\nPNTS\n";
const std::string kEnd = "  0\nENDSEC\n  0\nEOF";

TEST(DxfEntityReader, HandsOutTheEntitiesWithTheirGroups) {
    read_entities got = entities_of(kTwoEntities + "  0\nSEQEND\n  8\nPNTS\n" + kEnd);
    EXPECT_EQ(got.error, "");
    EXPECT_EQ(got.types, (std::vector<std::string>{"TEXT", "INSERT", "SEQEND"}));
    // The group with code 0 that names the entity is not counted: TEXT has the codes 8, 10, 20 and
    // 1, which makes 4.
    EXPECT_EQ(got.sizes, (std::vector<std::size_t>{4, 3, 1}));
    EXPECT_EQ(got.lines, (std::vector<std::size_t>{5, 15, 23}));
}

TEST(DxfEntityReader, RewindReadsTheSameEntitiesAgain) {
    read_entities got = entities_of(kTwoEntities + kEnd, 2);
    EXPECT_EQ(got.types, (std::vector<std::string>{"TEXT", "INSERT", "TEXT", "INSERT"}));
    EXPECT_EQ(got.sizes, (std::vector<std::size_t>{4, 3, 4, 3}));
}

TEST(DxfEntityReader, OtherSectionsArePassedOverAndTheEndMayLackEof) {
    // BLOCKS holds a TEXT of its own, so a reader that ignored section names would hand out one
    // entity too many.
    const std::string header =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nX\n  0\nTEXT\n  1\nin a block\n  0\nENDBLK\n"
        "  0\nENDSEC\n";
    struct row {
        std::string text;
        std::vector<std::string> types;
    };
    // The section may end with ENDSEC or directly with EOF, and the last line may lack its line
    // end. A file with EOF alone has no entities and no error, unlike the empty file in the next
    // test.
    const row rows[] = {
        {header + kTwoEntities + kEnd, {"TEXT", "INSERT"}},
        {kTwoEntities + "  0\nENDSEC\n", {"TEXT", "INSERT"}},
        {kTwoEntities + "  0\nENDSEC", {"TEXT", "INSERT"}},
        {kTwoEntities + "  0\nEOF\n", {"TEXT", "INSERT"}},
        {"  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF", {}},
        {"  0\nEOF\n", {}},
    };
    for (const row& r : rows) {
        read_entities got = entities_of(r.text);
        EXPECT_EQ(got.error, "") << r.text;
        EXPECT_EQ(got.types, r.types) << r.text;
    }
}

TEST(DxfEntityReader, DamagedFilesStopWithAReason) {
    struct row {
        std::string text;
        std::size_t entities;
        std::string error;
    };
    const row rows[] = {
        {"", 0, "the file ends too early, after line 0"},
        {"hello\nworld\n", 0, "line 1: no group code"},
        {"  1\nTEXT\n", 0, "line 1: no section begins here"},
        {"  0\nTEXT\n", 0, "line 1: no section begins here"},
        {"  0\nSECTION\n  8\nENTITIES\n", 0, "line 3: a section without a name"},
        {"  0\nSECTION\n  2\nENTITIES\n  8\nLBL\n", 0, "line 5: no entity begins here"},
        {kTwoEntities, 1, "the file ends too early, after line 22"},
        {kTwoEntities + " 10", 1,
         "line 23: a group code without its value line at the end of the file"},
        {"  0\nSECTION\n  2\nHEADER\n  9\n$X\n", 0, "the file ends too early, after line 6"},
        {"  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\nx\n", 0, "line 7: no group code"},
    };
    for (const row& r : rows) {
        read_entities got = entities_of(r.text);
        EXPECT_EQ(got.types.size(), r.entities) << r.text;
        EXPECT_EQ(got.error, r.error) << r.text;
    }
}

}  // namespace
}  // namespace cogo
