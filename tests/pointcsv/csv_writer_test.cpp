// The CSV field of a points-file text: the quick way for plain fields must give what the
// full way (code page 437 to UTF-8, then quoting) gives, for every byte at every place of
// fields across the word boundaries.
#include "pointcsv/csv_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace cogo::pointcsv {
namespace {

TEST(CsvField, EveryByteAnywhereAsTheFullConversionWritesIt) {
    const std::string plain = "ABCDEFGHIJKLMNOPQ";
    for (std::size_t length = 1; length <= plain.size(); ++length) {
        for (std::size_t place = 0; place < length; ++place) {
            for (int byte = 0; byte < 256; ++byte) {
                std::string field = plain.substr(0, length);
                field[place] = static_cast<char>(byte);
                std::string utf8;
                platform::append_utf8_of_cp437(utf8, field);
                std::string expected = "x";
                append_csv_field(expected, utf8);
                std::string got = "x";
                append_csv_field_of_cp437(got, field);
                ASSERT_EQ(got, expected) << "byte " << byte << " at " << place << " of " << length;
            }
        }
    }
}

}  // namespace
}  // namespace cogo::pointcsv
