// The pieces of the curve table: fields, keys, the "@" row and the sort order, the last
// checked against a plain unbalanced search tree walked in order.
#include "curvesort/curve_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace cogo::curvesort {
namespace {

std::string field(const std::string& text) {
    std::string f = text;
    f.resize(kFieldWidth, ' ');
    return f;
}

std::string row_line(const std::vector<std::string>& fields) {
    std::string line;
    for (const auto& f : fields) line += field(f);
    return line;
}

TEST(CurveKey, FirstRunOfDigits) {
    struct case_t {
        const char* text;
        std::uint64_t value;
    } cases[] = {
        {"LOT 12A", 12}, {"C-7", 7}, {"12/3", 12}, {"", 0},     {"ABC", 0},
        {"   ", 0},      {"007", 7}, {"C 0", 0},   {"X9Y8", 9}, {"  42  ", 42},
        {"-5", 5},       {"1.5", 1}, {"+3", 3},    {"\t8", 8},  {"C123456789012", 123456789012},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(curve_key(c.text), (curve_key_value{0, c.value})) << c.text;
    }
}

TEST(CurveKey, LongRunsCompareAsNumbers) {
    std::string thirty(30, '9');
    std::string twenty_nine(29, '9');
    std::string one_and_zeros = "1" + std::string(29, '0');
    EXPECT_LT(curve_key(twenty_nine), curve_key(one_and_zeros));
    EXPECT_LT(curve_key(one_and_zeros), curve_key(thirty));
    EXPECT_LT(curve_key("999999999999999"), curve_key("1000000000000000"));
    EXPECT_EQ(curve_key("000000000000000000000000000042"), curve_key("C42"));
    EXPECT_LT(curve_key("ABC"), curve_key("C1"));
}

TEST(SplitFields, ShortAndFullLines) {
    std::string full = row_line({"a", "b", "c", "d", "e", "f", "g", "h"});
    curve_fields f = split_fields(full);
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        EXPECT_EQ(f[i].size(), kFieldWidth);
        EXPECT_EQ(f[i].front(), static_cast<char>('a' + i));
    }
    // A line that ends inside field 2: field 2 as far as it goes, the rest empty.
    const std::string short_line = field("LOT 1") + "C12";
    curve_fields s = split_fields(short_line);
    EXPECT_EQ(s[0], field("LOT 1"));
    EXPECT_EQ(s[1], "C12");
    for (std::size_t i = 2; i < kFieldCount; ++i) EXPECT_TRUE(s[i].empty());
    // Text past column 239 belongs to no field.
    const std::string long_line = full + "extra";
    curve_fields l = split_fields(long_line);
    EXPECT_EQ(l[7], field("h"));
    for (const auto& e : split_fields("")) EXPECT_TRUE(e.empty());
}

TEST(CurveRow, FieldsStrippedOfTrailingBlanksOnly) {
    std::string out;
    append_curve_row(out, split_fields(row_line({"  LOT 1", "C 1  x", "", "\t", "a b"})));
    EXPECT_EQ(out, "@  LOT 1@@@C 1  x@@@@@@\t@@@a b@@@@@@@@@@\n");
    out.clear();
    append_curve_row(out, split_fields(""));
    EXPECT_EQ(out, "@@@@@@@@@@@@@@@@@@@@@@@\n");
}

TEST(Answer, FirstCharacterOnly) {
    struct case_t {
        const char* answer;
        sort_choice choice;
    } cases[] = {
        {"C", sort_choice::by_curve},     {"c", sort_choice::by_curve},
        {"curve", sort_choice::by_curve}, {"L", sort_choice::by_lot},
        {"l", sort_choice::by_lot},       {"Lc", sort_choice::by_lot},
        {"N", sort_choice::none},         {"", sort_choice::none},
        {" C", sort_choice::none},        {"x", sort_choice::none},
        {"nC", sort_choice::none},        {"\r", sort_choice::none},
    };
    for (const auto& c : cases) EXPECT_EQ(choice_for_answer(c.answer), c.choice) << c.answer;
}

// The sort as first described: every row inserted into an unbalanced binary search tree
// (a lower key to the lower side, an equal or greater one to the other side) and the tree
// walked in order. Small inputs only: it recurses as deep as the tree.
struct model_node {
    curve_key_value key;
    std::size_t row;
    std::unique_ptr<model_node> lower, not_lower;
};

void model_insert(std::unique_ptr<model_node>& at, curve_key_value key, std::size_t row) {
    if (!at) {
        at = std::make_unique<model_node>(model_node{key, row, nullptr, nullptr});
        return;
    }
    model_insert(key < at->key ? at->lower : at->not_lower, key, row);
}

void model_walk(const std::unique_ptr<model_node>& at, std::vector<std::size_t>& out) {
    if (!at) return;
    model_walk(at->lower, out);
    out.push_back(at->row);
    model_walk(at->not_lower, out);
}

std::vector<std::size_t> model_order(const std::vector<std::string>& lines, std::size_t key_field) {
    std::unique_ptr<model_node> root;
    for (std::size_t i = 0; i < lines.size(); ++i)
        model_insert(root, curve_key(split_fields(lines[i])[key_field]), i);
    std::vector<std::size_t> out;
    model_walk(root, out);
    return out;
}

std::vector<std::size_t> table_order(const std::vector<std::string>& lines, std::size_t key_field) {
    sorted_table table(key_field);
    for (const auto& line : lines) table.add(split_fields(line));
    return table.order();
}

TEST(SortedTable, SameOrderAsTheTreeWalk) {
    std::mt19937 random(12345);
    const char* prefixes[] = {"LOT ", "C", "", "C-", "X", "  "};
    for (int round = 0; round < 40; ++round) {
        std::size_t rows = 1 + random() % 600;
        // Few keys (many equal ones, counted into place), keys far beyond the number of
        // rows, and keys of more than 15 digits (both compared).
        int spread = round % 3 == 2 ? 1000000000 : 1 + static_cast<int>(random() % 50);
        const bool long_keys = round % 5 == 4;
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < rows; ++i) {
            auto number = [&] {
                int n = static_cast<int>(random() % spread);
                if (long_keys && random() % 4 == 0) return std::to_string(n) + "000000000000000000";
                return n == 0 && random() % 2 ? std::string("none") : std::to_string(n);
            };
            lines.push_back(row_line({prefixes[random() % 6] + number(),
                                      prefixes[random() % 6] + number(), std::to_string(i)}));
            if (random() % 10 == 0) lines.back().resize(random() % 70);  // short lines too
        }
        if (round % 4 == 1) {  // already in key order: the tree becomes a chain
            std::vector<std::size_t> order = model_order(lines, kCurveField);
            std::vector<std::string> sorted;
            for (std::size_t i : order) sorted.push_back(lines[i]);
            lines = sorted;
        } else if (round % 4 == 2) {
            std::reverse(lines.begin(), lines.end());
        }
        for (std::size_t key_field : {kLotField, kCurveField}) {
            EXPECT_EQ(table_order(lines, key_field), model_order(lines, key_field))
                << "round " << round << " field " << key_field;
        }
    }
}

TEST(SortedTable, WritesTheRowsInOrder) {
    sorted_table table(kCurveField);
    table.add(split_fields(row_line({"L1", "C3"})));
    table.add(split_fields(row_line({"L2", "C1"})));
    table.add(split_fields(row_line({"L3", "none"})));
    table.add(split_fields(row_line({"L4", "C1"})));
    std::string text;
    table.write([&text](std::string_view line) { text += line; });
    const std::string tail = "@@@@@@@@@@@@@@@@@@@\n";
    EXPECT_EQ(text,
              "@L3@@@none" + tail + "@L2@@@C1" + tail + "@L4@@@C1" + tail + "@L1@@@C3" + tail);
}

}  // namespace
}  // namespace cogo::curvesort
