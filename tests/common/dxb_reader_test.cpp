// The DXB reader takes back what the writer writes, record by record, and refuses what
// the writer could not have written instead of drawing a guess.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "common/dxb_file.h"
#include "tests/support/temp_file.h"

namespace cogo {
namespace {

using test::file_holding;

// Records of all passes stand in one list, in the order read. The error is the one standing after
// the last pass.
struct read_back {
    std::vector<dxb_record> records;
    std::string error;
};

// Reads until next() returns false, which happens at the end byte and at an error alike; error()
// tells the two apart. Records taken before an error are kept, so a test can check how far the
// reading got.
read_back read_all(const std::string& bytes, int passes = 1) {
    auto file = file_holding(bytes);
    dxb_reader reader(file.get());
    read_back out;
    for (int pass = 0; pass < passes; ++pass) {
        // The pass before has left the reader where it stopped, so it must go back to the start
        // before next() can hand out the records again.
        if (pass > 0) reader.rewind();
        dxb_record r;
        while (reader.next(r)) out.records.push_back(r);
    }
    out.error = reader.error();
    return out;
}

// Shifting the bit pattern puts the low byte first whatever the byte order of the machine, where
// copying the double's memory would follow the machine. For 1.0 the pattern is 3FF0000000000000 in
// hex, so the string is six zero bytes, then F0 and 3F.
std::string little_endian(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    std::string out;
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(bits >> (8 * i)));
    return out;
}

// The writer's header: the signature of the file, then the switch to doubles.
std::string written_header() {
    dxb_records w;
    w.header();
    return w.bytes();
}
// The signature takes 19 bytes and the switch to doubles the 3 that are left, so the first record
// after both starts at byte 22.
const std::string kSignature = written_header().substr(0, 19);
const std::string kDoubles = written_header().substr(19);

TEST(DxbReader, TakesBackWhatTheWriterWrote) {
    dxb_records w;
    w.header();
    w.line({1.5, -2.25}, {1e6, 3.0});
    w.line_extension({7.0, 8.0});
    w.line_extension({-0.0, 1e-300});
    w.arc({5.0, 6.0}, 2.5, 315.0, 135.0);
    w.line_extension({9.0, 10.0});  // continues from the last line, across the arc
    w.end();
    for (int passes : {1, 2}) {
        read_back got = read_all(w.bytes(), passes);
        EXPECT_EQ(got.error, "");
        ASSERT_EQ(got.records.size(), 5u * passes);
        const auto& r = got.records;
        EXPECT_EQ(r[0].type, dxb_record::kind::line);
        EXPECT_EQ(r[0].from.x, 1.5);
        EXPECT_EQ(r[0].from.y, -2.25);
        EXPECT_EQ(r[0].to.x, 1e6);
        EXPECT_EQ(r[0].to.y, 3.0);
        EXPECT_EQ(r[1].type, dxb_record::kind::line_extension);
        // An extension record holds just its end point; the reader fills in the start from the end
        // of the line before it, here (1e6, 3).
        EXPECT_EQ(r[1].from.x, 1e6);
        EXPECT_EQ(r[1].from.y, 3.0);
        EXPECT_EQ(r[1].to.x, 7.0);
        EXPECT_EQ(r[2].from.x, 7.0);
        EXPECT_EQ(r[2].from.y, 8.0);
        // -0.0 == 0.0 holds, so a plain comparison would miss a lost sign.
        EXPECT_TRUE(std::signbit(r[2].to.x));
        EXPECT_EQ(r[2].to.y, 1e-300);
        EXPECT_EQ(r[3].type, dxb_record::kind::arc);
        EXPECT_EQ(r[3].center.x, 5.0);
        EXPECT_EQ(r[3].center.y, 6.0);
        EXPECT_EQ(r[3].radius, 2.5);
        EXPECT_EQ(r[3].start_degrees, 315.0);
        EXPECT_EQ(r[3].end_degrees, 135.0);
        EXPECT_EQ(r[4].from.x, -0.0);
        EXPECT_EQ(r[4].from.y, 1e-300);
        EXPECT_EQ(r[4].to.x, 9.0);
    }
}

TEST(DxbReader, RefusesWhatTheWriterCannotWrite) {
    const std::string line =
        "\x01" + little_endian(0) + little_endian(0) + little_endian(1) + little_endian(1);
    const std::string start = kSignature + kDoubles;
    struct row {
        const char* what;
        std::string bytes;
        std::size_t records;
        std::string error;
    };
    // An error names the byte where the record starts, not the byte that is wrong: the NaN stands
    // at byte 31 but 22 is reported. The circle follows one line of 1 + 4 * 8 = 33 bytes, hence 22
    // + 33 = 55, and that line still counts as a record. Literals with zero bytes inside are given
    // a length, since otherwise the string would end at the first zero.
    const row rows[] = {
        {"empty file", "", 0, "byte 0: no DXB header"},
        {"another version", kSignature.substr(0, 12) + "2" + kSignature.substr(13), 0,
         "byte 0: no DXB header"},
        {"a header cut short", kSignature.substr(0, 10), 0, "byte 0: no DXB header"},
        {"header only", start, 0, "byte 22: the file ends without its end byte"},
        {"cut record", start + line.substr(0, 20), 0, "byte 22: the file ends inside a record"},
        {"cut number mode", kSignature + "\x87\x01", 0, "byte 19: the file ends inside a record"},
        {"integer mode", kSignature + std::string("\x87\x00\x00", 3) + line + '\0', 0,
         "byte 22: a record in integer mode, which is not read"},
        {"no number mode", kSignature + line + '\0', 0,
         "byte 19: a record in integer mode, which is not read"},
        {"a circle", start + line + "\x03" + std::string(24, '\0') + '\0', 1,
         "byte 55: a record type that is not read (3)"},
        {"extension first", start + "\x82" + little_endian(1) + little_endian(2) + '\0', 0,
         "byte 22: a line extension with no line before it"},
        {"not a number",
         start + "\x01" + little_endian(0) + little_endian(std::nan("")) + little_endian(1) +
             little_endian(1) + '\0',
         0, "byte 22: a value is not a finite number"},
        {"infinite radius",
         start + "\x08" + little_endian(0) + little_endian(0) +
             little_endian(std::numeric_limits<double>::infinity()) + little_endian(0) +
             little_endian(90) + '\0',
         0, "byte 22: a value is not a finite number"},
    };
    for (const row& r : rows) {
        read_back got = read_all(r.bytes);
        EXPECT_EQ(got.records.size(), r.records) << r.what;
        EXPECT_EQ(got.error, r.error) << r.what;
    }
}

TEST(DxbReader, BytesAfterTheEndByteAreNotRead) {
    const std::string line =
        "\x01" + little_endian(0) + little_endian(0) + little_endian(1) + little_endian(1);
    // The '\0' is added as one char and is the end byte. Behind it stands \x03, which the table
    // above shows refused as a record type.
    read_back got = read_all(kSignature + kDoubles + line + '\0' + "garbage\x03\x01");
    EXPECT_EQ(got.error, "");
    EXPECT_EQ(got.records.size(), 1u);
}

}  // namespace
}  // namespace cogo
