// Curve table rows: fields by columns, keys, the "@" output row.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "curvesort/curve_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view line(reinterpret_cast<const char*>(data), size > 249 ? 249 : size);
    cogo::curvesort::curve_fields row = cogo::curvesort::split_fields(line);
    cogo::curvesort::curve_key(row[0]);
    cogo::curvesort::curve_key(row[1]);
    std::string out;
    cogo::curvesort::append_curve_row(out, row);
    if (out.size() > line.size() + 8 * 3 + 1 || out.back() != '\n') __builtin_trap();
    cogo::curvesort::choice_for_answer(line);
    return 0;
}
