/*
 * Checks the text the coordinate listing is made of: kind labels, the choice of kinds by listing
 * type, the two lines of an entry, and the headings. The first tests compare against literal
 * strings with fixed column positions. The last one builds the equivalent printf format for each
 * precision from 0 to 15 and requires the entry functions to give the same bytes over a table of
 * awkward numbers and texts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/angle_text.h"
#include "common/c_format.h"
#include "common/date_text.h"
#include "common/number_text.h"
#include "coordlist/coordlist.h"
#include "platform/clock.h"

namespace cogo::coordlist {
namespace {

// The label depends on a case-sensitive prefix taken from the first character: "701" counts as
// "70", while "point1", "POIN", " 70" and the empty code all fall back to the sideshot label.
TEST(KindLabel, ByTheStartOfTheCode) {
    struct {
        const char* code;
        const char* label;
    } cases[] = {{"70      ", " TRAV "}, {"701", " TRAV "},   {"7", "  SS  "},
                 {"POINT12 ", " CPNT "}, {"POINT", " CPNT "}, {"point1", "  SS  "},
                 {"POIN", "  SS  "},     {"", "  SS  "},      {" 70", "  SS  "}};
    for (const auto& c : cases) EXPECT_EQ(kind_label(c.code), c.label) << c.code;
}

TEST(TypeLists, KindsOfEachType) {
    // For types 1 to 6 and 8: sideshot, traverse, coordinate point.
    struct {
        int type;
        bool ss, trav, cpnt;
    } cases[] = {{1, 1, 0, 0}, {2, 0, 1, 0}, {3, 0, 0, 1}, {4, 1, 1, 0}, {5, 1, 0, 1},
                 {6, 0, 1, 1}, {8, 1, 1, 1}, {7, 0, 0, 0}, {0, 0, 0, 0}, {9, 0, 0, 0}};
    for (const auto& c : cases) {
        // The expectations below compare bare booleans, so the trace is what names the failing
        // type.
        SCOPED_TRACE(c.type);
        EXPECT_EQ(type_lists(c.type, "  SS  "), c.ss);
        EXPECT_EQ(type_lists(c.type, " TRAV "), c.trav);
        EXPECT_EQ(type_lists(c.type, " CPNT "), c.cpnt);
    }
}

TEST(Entry, LinesAreSeventyEightAndSeventyThreeCharacters) {
    point_rec rec;
    // Centring puts the odd blank on the right: "101" in 10 columns gets 3 blanks before it and 4
    // after.
    rec.number = center_text("101       ", 10);
    rec.description = center_text("TRAVERSE PT 1       ", 20);
    rec.elevation_text = center_text("1.5         ", 12);
    std::string first = entry_first_line(rec, 34.5, 3);
    std::string second = entry_second_line(12.5, " TRAV ", 3);
    EXPECT_EQ(first,
              "        101          N           34.500        1.5           TRAVERSE PT 1    ");
    EXPECT_EQ(first.size(), 78u);
    EXPECT_EQ(second, "                     E           12.500                             TRAV ");
    EXPECT_EQ(second.size(), 73u);
    // Column 21 holds the E, then a blank and the 16-wide number; with precision 0 there is no
    // decimal point, so -1.25 gives "-1".
    EXPECT_EQ(entry_second_line(-1.25, "  SS  ", 0).substr(21, 18), "E               -1");
}

TEST(Heading, DrawingNameUpperCasedAndTheDate) {
    // Time 0 together with UTC makes the expected date line the same on every machine.
    setenv("COGO_NOW", "0", 1);
    setenv("TZ", "UTC", 1);
    EXPECT_EQ(drawing_date_line("dwg-1a", platform::local_now()),
              "Drawing: '  DWG-1A'                              Thu Jan  1 00:00:00 1970\n");
    // A name wider than the 8-column field is not cut. The count is in bytes: 10 before the name,
    // 2 for the first letter, 12 for the rest. The literal is split because B and E would
    // otherwise be read as part of the hex escape.
    EXPECT_EQ(drawing_date_line("Überlong_name", platform::local_now()).substr(0, 24),
              "Drawing: '\xc3\x9c"
              "BERLONG_NAME");
    unsetenv("COGO_NOW");
}

TEST(Heading, Titles) {
    EXPECT_EQ(heading_title(7),
              "   LISTING OF CURRENTLY SET SIDESHOT, TRAVERSE, AND COORDINATE POINTS");
    EXPECT_EQ(heading_title(8), "       LISTING OF CURRENTLY SET POINTS WITHIN SELECTED AREA");
    EXPECT_EQ(heading_title(0), "");
}

}  // namespace
}  // namespace cogo::coordlist

namespace cogo::coordlist {
namespace {

// The entry lines are built without printf; they must be what the printf formats give.
TEST(Entry, SameAsThePrintfFormats) {
    // Covers exact ties (2.5 at precision 0), a negative that rounds to zero but keeps its sign
    // (-0.00049 at precision 3), and numbers wider than 16 columns, which must widen the line.
    const double values[] = {0.0,
                             -0.0,
                             0.5,
                             1.5,
                             2.5,
                             -2.5,
                             0.0005,
                             0.0015,
                             -0.00049,
                             123.4565,
                             1e15,
                             -1e15,
                             1.0 / 3.0,
                             -2.0 / 3.0,
                             1e-300,
                             1e300,
                             -12345678.875,
                             9.9999995,
                             4503599627370497.0};
    static const std::string nul_text("a\0b", 3);
    // The last entry reads as just "a", since a plain character pointer ends at the NUL; the
    // 14-character text overflows the 10 and 12 column fields but not the 20.
    const char* texts[] = {"", "1", "1234567890", "12345678901234", nul_text.c_str()};
    for (int prec = 0; prec <= 15; ++prec) {
        // The doubled percent signs survive this first pass, so precision 3 leaves "%16.3lf" for
        // the second formatting.
        std::string f1 = c_format("     %%10s      N %%16.%dlf    %%12s   %%20s", prec);
        std::string f2 =
            c_format("                     E %%16.%dlf                            %%6s", prec);
        for (double v : values) {
            for (const char* t : texts) {
                point_rec rec;
                rec.number = t;
                rec.elevation_text = t;
                rec.description = t;
                ASSERT_EQ(entry_first_line(rec, v, prec), c_format_dynamic(f1, t, v, t, t))
                    << prec << " " << v;
            }
            ASSERT_EQ(entry_second_line(v, " TRAV ", prec), c_format_dynamic(f2, v, " TRAV "))
                << prec << " " << v;
            ASSERT_EQ(entry_second_line(v, "", prec), c_format_dynamic(f2, v, "")) << prec;
        }
    }
    // The explicit length keeps the NUL inside the string; the line must stop there as %s does,
    // giving 5 blanks and "12" right-aligned in 10.
    point_rec with_nul;
    with_nul.number = std::string("12\0zz", 5);
    EXPECT_EQ(entry_first_line(with_nul, 1, 0).substr(0, 15), "             12");
}

}  // namespace
}  // namespace cogo::coordlist
