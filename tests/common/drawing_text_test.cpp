// The drawing texts as a person reads them: control codes turned into their characters,
// code page 437 bytes into UTF-8, and the count of characters drawn.
#include "common/drawing_text.h"

#include <gtest/gtest.h>

namespace cogo {
namespace {

TEST(DrawingText, ControlCodesAndCodePageBytes) {
    struct row {
        std::string text;
        const char* readable;
        std::size_t length;
    };
    const row rows[] = {
        {"N 45%%d30'15\" E", "N 45\u00b030'15\" E", 13},
        {"%%p0.01", "\u00b10.01", 5},
        {"%%c10", "\u230010", 3},
        {"100%%%", "100%", 4},
        {"%%D%%P%%C", "\u00b0\u00b1\u2300", 3},
        {"%%uLOT%%U 7%%o", "LOT 7", 5},
        {"%%065%%248", "A\u00b0", 2},
        {"%%999", "%%999", 5},
        {"%%12", "%%12", 4},
        {"%%x", "%%x", 3},
        {"%%", "%%", 2},
        {"50% off", "50% off", 7},
        {"%%%d", "%d", 2},
        {"\x81"
         "ber \xf8",
         "\u00fcber \u00b0", 6},
        {std::string("a\x01\x7f\0b", 5), "a\u263a\u2302 b", 5},
        {"<&>\"'", "<&>\"'", 5},
        {"", "", 0},
    };
    for (const row& r : rows) {
        EXPECT_EQ(readable_text(r.text), r.readable) << r.text;
        EXPECT_EQ(readable_length(r.text), r.length) << r.text;
    }
}

}  // namespace
}  // namespace cogo
