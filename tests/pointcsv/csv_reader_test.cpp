// The CSV reader on the shapes other tools write, each file also served in pieces of one,
// two and three bytes, so that a byte-order mark, a CR LF or a doubled quote split between
// two reads is read as it is read whole (and a record split between reads, put together
// byte by byte, as the record read in place where it stands).
#include "pointcsv/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cogo::pointcsv;

namespace {

struct record {
    std::vector<std::string> fields;
    std::size_t line;
    csv_fault fault = csv_fault::none;
    bool operator==(const record&) const = default;
};

std::ostream& operator<<(std::ostream& out, const record& r) {
    out << "{line " << r.line << ", fault " << static_cast<int>(r.fault) << ":";
    for (const auto& f : r.fields) out << " [" << f << "]";
    return out << "}";
}

std::vector<record> read_all(const std::string& bytes, std::size_t piece, std::size_t limit) {
    std::size_t pos = 0;
    csv_reader reader(
        [&]() -> std::string_view {
            std::string_view rest = std::string_view(bytes).substr(pos, piece);
            pos += rest.size();
            return rest;
        },
        limit);
    std::vector<record> out;
    csv_record r;
    while (reader.next(r)) {
        std::vector<std::string> fields;
        for (std::size_t i = 0; i < r.size(); ++i) fields.emplace_back(r.field(i));
        out.push_back({fields, r.line, r.fault});
    }
    return out;
}

struct reader_case {
    std::string bytes;
    std::vector<record> expected;
    std::size_t limit = 1000;
};

TEST(CsvReader, ShapesOfFiles) {
    const std::string bom = "\xEF\xBB\xBF";
    const reader_case cases[] = {
        {"a,b,c\n", {{{"a", "b", "c"}, 1}}},
        {"a,b\r\nc,d\r\n", {{{"a", "b"}, 1}, {{"c", "d"}, 2}}},
        {"a,b", {{{"a", "b"}, 1}}},  // no line end at the end
        {bom + "a,b\n", {{{"a", "b"}, 1}}},
        {bom, {}},
        {"\xEF\xBBx\n", {{{"\xEF\xBBx"}, 1}}},  // the start of a mark only
        {"a\n" + bom + "b\n",
         {{{"a"}, 1}, {{bom + "b"}, 2}}},  // a mark is skipped at the start only
        {"\"a,b\",\"c\"\"d\"\n", {{{"a,b", "c\"d"}, 1}}},
        {"1,\"x\ny\",2\n3\n", {{{"1", "x\ny", "2"}, 1}, {{"3"}, 3}}},
        {"\"x\r\ny\"\r\nz", {{{"x\r\ny"}, 1}, {{"z"}, 3}}},
        {"\n\na\n\r\n\nb", {{{"a"}, 3}, {{"b"}, 6}}},  // empty lines are no records
        {",,\n", {{{"", "", ""}, 1}}},
        {"a,\n", {{{"a", ""}, 1}}},
        {"\"\"\n", {{{""}, 1}}},
        {"\"\"\"\"\n", {{{"\""}, 1}}},
        {"6\" PIPE,x\n", {{{"6\" PIPE", "x"}, 1}}},  // a quote inside an unquoted field
        {" a , \"b\" \n", {{{" a ", " \"b\" "}, 1}}},
        {"a\rb\n", {{{"a\rb"}, 1}}},  // a lone CR is text
        {"a\r", {{{"a"}, 1}}},        // a CR that ends the file ends the line
        {"\"a\"b,c\nd\n", {{{"ab", "c"}, 1, csv_fault::text_after_quote}, {{"d"}, 2}}},
        {"1,\"abc\n2,3\n", {{{"1", "abc\n2,3\n"}, 1, csv_fault::unclosed_quote}}},
        {"1234567890\n", {{{"1234567890"}, 1}}, 10},
        {"12345,78901\n\"x\ny\",z\n", {{{}, 1, csv_fault::too_long}, {{"x\ny", "z"}, 2}}, 10},
        {"\"1234567\n90\nab\"\nok\n", {{{}, 1, csv_fault::too_long}, {{"ok"}, 4}}, 10},
        {"1234567890\r\n12345678901\r\n",
         {{{"1234567890"}, 1}, {{}, 2, csv_fault::too_long}},
         10},  // the limit counts no line end
        // Records read in place and records put together byte by byte, one after the other.
        {"a,b\n\"c\",d\ne,\"f\ng\"\nh,i\n",
         {{{"a", "b"}, 1}, {{"c", "d"}, 2}, {{"e", "f\ng"}, 3}, {{"h", "i"}, 5}}},
        {"a\r\r\n\rb,c\r\n", {{{"a\r"}, 1}, {{"\rb", "c"}, 2}}},  // CRs before the line end
    };
    for (const auto& c : cases) {
        for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, c.bytes.size()}) {
            EXPECT_EQ(read_all(c.bytes, piece == 0 ? 1 : piece, c.limit), c.expected)
                << "bytes [" << c.bytes << "] in pieces of " << piece;
        }
    }
}

TEST(CsvReader, LinesCountedAcrossManyRecords) {
    std::string bytes;
    for (int i = 1; i <= 3000; ++i) bytes += std::to_string(i) + (i % 3 ? ",\"a\nb\"\r\n" : ",x\n");
    std::vector<record> got = read_all(bytes, 4096, 1000);
    ASSERT_EQ(got.size(), 3000u);
    // Rows 1 and 2 of every three take two lines, the third one.
    EXPECT_EQ(got[2999].line, 5000u);
    EXPECT_EQ(got[2999].fields, (std::vector<std::string>{"3000", "x"}));
    EXPECT_EQ(got[1000].line, 1668u);
}

}  // namespace
