/*
 * Feeds answer strings to parse_point_numbers and checks the linked list it fills, node by node.
 * The helper parsed() copies each name and curve code into a plain vector, so that gtest can
 * compare and print whole answers. Expected codes are 0 for a plain point, 1 for a centre word
 * ending in R and 2 for one with another ending.
 */
#include "chaindxb/chain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cogo;

namespace {
struct word {
    std::string name;
    int code;
};
std::vector<word> parsed(const std::string& answer) {
    chain_list list;
    parse_point_numbers(answer, list);
    std::vector<word> out;
    for (auto* n = list.first(); n; n = n->next) out.push_back({n->name, n->curve_code});
    return out;
}
bool operator==(const word& a, const word& b) { return a.name == b.name && a.code == b.code; }
void PrintTo(const word& w, std::ostream* os) { *os << w.name << "/" << w.code; }
}  // namespace

TEST(PointNumbers, Syntax) {
    struct {
        const char* answer;
        std::vector<word> expected;
    } cases[] = {
        {"1-3, 5", {{"1", 0}, {"2", 0}, {"3", 0}, {"5", 0}}},
        {"1 C2R 3", {{"1", 0}, {"2", 1}, {"3", 0}}},
        {"c12l,,cAx", {{"12", 2}, {"A", 2}}},
        {"C CR R", {{"", 2}, {"", 1}, {"R", 0}}},  // one or two characters: the empty name
        {"5-3", {}},
        {"3--5", {}},                                        // "--5" is no number: 3 to 0
        {"-3-2", {{"0", 0}, {"1", 0}, {"2", 0}, {"3", 0}}},  // the text from the hyphen on
        {"-2", {{"0", 0}, {"1", 0}, {"2", 0}}},
        {"x-y 07", {{"0", 0}, {"07", 0}}},
        {"  ,  ", {}},
        {"A12345678901", {{"A12345678901", 0}}},  // longer than a point number: never found
    };
    for (const auto& c : cases) EXPECT_EQ(parsed(c.answer), c.expected) << c.answer;
}

// 32760 to 32767 makes eight names, so the range stops at 32767 although its end was typed as
// 99999.
TEST(PointNumbers, RangeToTheLargest16BitNumberEnds) {
    chain_list list;
    parse_point_numbers("32760-99999", list);
    EXPECT_EQ(list.size(), 8u);
    EXPECT_EQ(list.last()->name, "32767");
}
