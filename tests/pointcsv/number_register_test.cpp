// The register of point numbers: a number seen before is told with its first line, through
// the growth of the table, and numbers compare byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "pointcsv/point_row.h"

using cogo::pointcsv::number_register;

namespace {

TEST(NumberRegister, ANumberTakenBeforeIsToldWithItsFirstLine) {
    number_register numbers;
    const int count = 200000;  // enough for the table to grow many times
    for (int i = 0; i < count; ++i) ASSERT_EQ(numbers.take(std::to_string(i), i + 1), "") << i;
    EXPECT_EQ(numbers.take("0", count + 1), "point number 0 is already on line 1");
    EXPECT_EQ(numbers.take("123456", count + 2), "point number 123456 is already on line 123457");
    EXPECT_EQ(numbers.take("199999", count + 3), "point number 199999 is already on line 200000");
    // The earlier line stays the one told.
    EXPECT_EQ(numbers.take("0", count + 4), "point number 0 is already on line 1");
}

TEST(NumberRegister, NumbersCompareByteForByte) {
    number_register numbers;
    for (const char* n : {"7", "07", "7A", "7a", "A123456789", "\x82"})
        EXPECT_EQ(numbers.take(n, 1), "") << n;
    EXPECT_EQ(numbers.take("7a", 2), "point number 7a is already on line 1");
    EXPECT_EQ(numbers.take("\x82", 3), "point number \u00e9 is already on line 1")
        << "told in UTF-8";
}

TEST(NumberRegister, ANumberThatIsNoKeyTakesNothing) {
    number_register numbers;
    for (const char* n : {"", "12 A", "12345678901"}) {
        EXPECT_EQ(numbers.take(n, 1), "") << n;
        EXPECT_EQ(numbers.take(n, 2), "") << n;
    }
}

}  // namespace
