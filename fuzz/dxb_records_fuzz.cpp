// The DXB reader with any bytes: it ends, every number it hands out is finite, and it never
// hands out more records than the bytes could hold.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "common/dxb_file.h"
#include "fuzz/memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = memory_file(data, size);
    if (!file) return 0;
    cogo::dxb_reader reader(file);
    cogo::dxb_record r;
    std::size_t records = 0;
    while (reader.next(r)) {
        for (double v : {r.from.x, r.from.y, r.to.x, r.to.y, r.center.x, r.center.y, r.radius,
                         r.start_degrees, r.end_degrees})
            if (!std::isfinite(v)) __builtin_trap();
        if (++records * 17 > size) __builtin_trap();
    }
    std::fclose(file);
    return 0;
}
