#include <gtest/gtest.h>

#include "stakeout/stake_numbers.h"

namespace cogo::stake {
namespace {

std::vector<std::string> expand(std::string_view answer) {
    std::vector<std::string> names;
    EXPECT_TRUE(expand_stake_numbers(answer, names)) << answer;
    return names;
}

using names = std::vector<std::string>;

TEST(StakeNumbers, ItemsAndRanges) {
    EXPECT_EQ(expand("3-5, 8 12"), (names{"3", "4", "5", "8", "12"}));
    EXPECT_EQ(expand("5-3"), names{});
    EXPECT_EQ(expand("7"), names{"7"});
    EXPECT_EQ(expand("007"), names{"007"});
    EXPECT_EQ(expand(""), names{});
    EXPECT_EQ(expand(" ,, , "), names{});
    EXPECT_EQ(expand("  A1,,B2  "), (names{"A1", "B2"}));
    EXPECT_EQ(expand("008-10"), (names{"8", "9", "10"}));
    // The end is read from the dash on and taken as its absolute value.
    EXPECT_EQ(expand("10--12"), names{});
    EXPECT_EQ(expand("2-4x"), (names{"2", "3", "4"}));
    EXPECT_EQ(expand("x-2"), (names{"0", "1", "2"}));
    // No start number: a plain name.
    EXPECT_EQ(expand("-5"), names{"-5"});
}

TEST(StakeNumbers, TooManyNamesAreRefused) {
    std::vector<std::string> out{"left over"};
    EXPECT_FALSE(expand_stake_numbers("1-2000000000", out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(expand_stake_numbers("1-99999999999999999999", out));
    EXPECT_FALSE(expand_stake_numbers("1-60000 1-60000", out));
    EXPECT_TRUE(expand_stake_numbers("1-60000 70000-80000", out));
    EXPECT_EQ(out.size(), 70001u);
}

TEST(StakeNumbers, FirstItem) {
    EXPECT_EQ(first_item("  12, 13"), "12");
    EXPECT_EQ(first_item(" , "), "");
    EXPECT_EQ(first_item("4-6"), "4-6");
}

}  // namespace
}  // namespace cogo::stake
