// A CSV file for pointcsv import: its records in pieces of any size, each record a point or
// messages, and every point a points-file line that gives its texts back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/points_file.h"
#include "pointcsv/csv_reader.h"
#include "pointcsv/point_row.h"

using namespace cogo;
using namespace cogo::pointcsv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::size_t piece = data[0] % 7 + 1;
    column_order order = data[0] & 0x80 ? column_order::penzd : column_order::pnezd;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::size_t pos = 0;
    csv_reader reader(
        [&]() -> std::string_view {
            std::string_view next = bytes.substr(pos, piece);
            pos += next.size();
            return next;
        },
        256);
    csv_record record;
    record_point read;
    std::vector<std::string> problems;
    std::size_t last_line = 0;
    while (reader.next(record)) {
        if (record.line <= last_line) __builtin_trap();
        last_line = record.line;
        problems.clear();
        bool good = point_of_record(record, order, read, problems);
        const point_views& point = read.texts;
        if (good != problems.empty()) __builtin_trap();
        if (!good) continue;
        std::string line;
        if (!append_point_line(line, {point.code, point.description, point.number, point.elevation,
                                      point.easting, point.northing}))
            __builtin_trap();
        if (line.size() != 99) __builtin_trap();
        std::string_view text(line.data(), 98);
        if (trimmed(field_of(text, kNumberColumns)) != point.number ||
            trimmed(field_of(text, kXColumns)) != point.easting ||
            trimmed(field_of(text, kYColumns)) != point.northing ||
            trimmed(field_of(text, kDescriptionColumns)) != point.description)
            __builtin_trap();
    }
    return 0;
}
