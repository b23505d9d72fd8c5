// A point as a row of the CSV file and as a line of the points file: the texts of its
// fields, the checks that decide whether the points file can hold it, and the register of
// the numbers already taken. Import and export apply the same checks, so export can say
// which points import would refuse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/points_file.h"
#include "pointcsv/csv_reader.h"

namespace cogo::pointcsv {

// The order of the first columns: point number, then northing and easting (PNEZD) or
// easting and northing (PENZD); then elevation, description and the optional code.
enum class column_order { pnezd, penzd };

inline constexpr std::size_t kNumberWidth = kNumberColumns.width;

// The longest row the reader keeps, in bytes; a longer one is refused.
inline constexpr std::size_t kMaxRowBytes = 65536;

// A point's texts in code page 437, without the blanks around them: held (import builds
// them from UTF-8) or seen in a points file's line (export).
template <class Text>
struct point_fields {
    Text number;
    Text northing;
    Text easting;
    Text elevation;
    Text description;
    Text code;
};
using point_texts = point_fields<std::string>;
using point_views = point_fields<std::string_view>;
inline point_views views_of(const point_texts& p) {
    return {p.number, p.northing, p.easting, p.elevation, p.description, p.code};
}

// The text without the blanks before and after it.
std::string_view trimmed(std::string_view text);

// Whether a record is a header row: its two coordinate fields (the second and third) are
// both no number.
bool is_header(const csv_record& record);

// The point of a record: the fields converted from UTF-8 to code page 437 and trimmed.
// What is wrong with the record goes to `problems`, one message each (the text after
// "file:LINE: "), with the checks of check_point; false when there is any.
bool point_of_record(const csv_record& record, column_order order, point_texts& point,
                     std::vector<std::string>& problems);

// What keeps the points file from holding the point: an empty number, a field longer than
// its columns, a coordinate that is no finite decimal number.
void check_point(const point_views& point, std::vector<std::string>& problems);

// The point numbers taken so far, each with its line.
class number_register {
  public:
    // Takes the number (code page 437, trimmed) for `line`; when it was taken before,
    // returns the message (UTF-8) that says where, and keeps the earlier line. Numbers
    // compare byte for byte, as the programs find points. A number that check_point refuses
    // (empty, too long, holding a blank) takes nothing and gives no message.
    std::string take(std::string_view number, std::size_t line);

    // Asks the memory for the place of a number that take() will be given soon.
    void prefetch(std::string_view number) const;

  private:
    // The numbers in the order taken, each in a fixed slot (a number is at most 10
    // characters), found through an open-addressing table of their indexes: a million
    // points cost a few tens of megabytes and no allocation each.
    struct entry {
        char text[kNumberWidth];
        std::uint8_t size;
        std::size_t line;
    };
    struct slot {
        std::uint32_t hash = 0;
        std::uint32_t index = 0;  // entry + 1; 0 for an empty slot
    };
    void grow();
    static std::uint32_t hash_of(std::string_view number);

    std::vector<entry> entries_;
    std::vector<slot> slots_;  // a power of two in size, at most half full
};

}  // namespace cogo::pointcsv
