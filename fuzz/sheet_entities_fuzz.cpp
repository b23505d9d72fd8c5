// The entity files as sheet reads them, from any bytes: the reading ends, every number an
// item carries is finite, an insert has at most 64 attributes, and an error names a line.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fuzz/memory_file.h"
#include "sheet/entity_files.h"

namespace {

using namespace cogo::sheet;

void expect_finite(double v) {
    if (!std::isfinite(v)) __builtin_trap();
}

void expect_text(const text_item& t) {
    for (double v : {t.first.x, t.first.y, t.align.x, t.align.y, t.height, t.rotation,
                     t.width_factor, t.oblique})
        expect_finite(v);
}

struct checking_sink : drawing_sink {
    void lot(const lot_item&) override { __builtin_trap(); }
    void line(const line_item&) override { __builtin_trap(); }
    void arc(const arc_item&) override { __builtin_trap(); }
    void point(const point_item&) override { __builtin_trap(); }
    void text(const text_item& t) override { expect_text(t); }
    void insert(const insert_item& i) override {
        if (i.attributes.size() > 64) __builtin_trap();
        for (double v : {i.at.x, i.at.y, i.x_scale, i.y_scale, i.z_scale, i.rotation})
            expect_finite(v);
        for (const text_item& a : i.attributes) expect_text(a);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = memory_file(data, size);
    if (!file) return 0;
    checking_sink sink;
    entity_file_result r = read_entity_file(file, sink);
    if (!r.error.empty() && r.error.find("line") == std::string::npos) __builtin_trap();
    std::fclose(file);
    return 0;
}
