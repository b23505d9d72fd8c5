/*
 * Checks a list of requested numbers, read from text such as "3-5, 9 12", that hands a key out as
 * often as the text asks for it. The table test sends keys one after another through a single list
 * and compares the ones handed out; the other tests look at its count, its emptiness and very wide
 * spans. A successful take uses up part of the list, so repeated keys can get different answers.
 */
#include "coordlist/range_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cogo::coordlist {
namespace {

// Which of `keys`, taken in order, the list hands out. Before each take, wants() must
// foretell it and leave the list as it was.
std::vector<std::string> taken(const std::string& text, const std::vector<std::string>& keys) {
    range_list list;
    parse_range_text(text, list);
    std::vector<std::string> out;
    for (const auto& k : keys) {
        bool wanted = list.wants(k);
        EXPECT_EQ(list.wants(k), wanted) << k;
        bool got = list.take(k);
        EXPECT_EQ(got, wanted) << k;
        if (got) out.push_back(k);
    }
    return out;
}

using names = std::vector<std::string>;

// A lone item matches by its text, so "007" refuses "7". A span matches plain decimal numbers: 5-7
// refuses "05" and "+6", and neither refusal uses up 5 or 6.
TEST(RangeList, ItemsAndSpans) {
    struct {
        std::string text;
        names keys;
        names expected;
    } cases[] = {
        {"3-5, 9 12", {"1", "3", "4", "5", "6", "9", "12", "13"}, {"3", "4", "5", "9", "12"}},
        {"5-3", {"3", "4", "5"}, {}},
        {"007", {"7", "007"}, {"007"}},
        {"5-7", {"05", "5", "7", "6", "+6"}, {"5", "7", "6"}},
        {" ,, 12A ,,", {"12a", "12A"}, {"12A"}},
        {"-3", {"0", "1", "3", "4"}, {"0", "1", "3"}},  // nothing before the "-": from 0
        {"2-", {"0", "2"}, {}},                         // nothing after: to 0, below 2
        {"0-", {"0"}, {"0"}},
        {"1-3-9", {"1", "3", "4"}, {"1", "3"}},  // the end follows the first "-"
        {"a-2", {"0", "1", "2"}, {"0", "1", "2"}},
        {"7 7", {"7", "7", "7"}, {"7", "7"}},  // once per occurrence
        {"1-3 2-4 2", {"2", "2", "2", "2"}, {"2", "2", "2"}},
        {"", {"1"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(taken(c.text, c.keys), c.expected);
    }
}

TEST(RangeList, EmptyWhenEveryRequestedNumberWasTaken) {
    range_list list;
    parse_range_text("3-5, 9", list);
    // The count is of numbers still to be taken, three from the span and one for 9, not of the two
    // items.
    EXPECT_EQ(list.remaining(), 4u);
    for (const char* k : {"9", "4", "3"}) EXPECT_TRUE(list.take(k));
    EXPECT_FALSE(list.empty());
    EXPECT_FALSE(list.take("9"));
    EXPECT_TRUE(list.take("5"));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(list.take("5"));
}

TEST(RangeList, HugeSpansCostNothingAndNeverOverflow) {
    range_list list;
    // The first end does not fit in 64 bits. 1999999999 lies in all three spans and can be taken
    // three times; 0 lies only in the first.
    parse_range_text("0-99999999999999999999999 1-9223372036854775807 5-2000000000", list);
    EXPECT_FALSE(list.empty());
    EXPECT_TRUE(list.take("1999999999"));
    EXPECT_TRUE(list.take("1999999999"));
    EXPECT_TRUE(list.take("1999999999"));
    EXPECT_FALSE(list.take("1999999999"));
    EXPECT_TRUE(list.take("0"));
    EXPECT_FALSE(list.take("0"));
}

}  // namespace
}  // namespace cogo::coordlist
