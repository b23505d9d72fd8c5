/*
 * Formats DXF value lines in small stack buffers and appends them to the entity text; only
 * dxf_entity_file deals with the drive.
 */
#include "common/dxf_writer.h"

#include <charconv>
#include <cmath>

#include "common/fixed_decimal.h"

namespace cogo {

char* put_real(char* p, double value, int decimals, bool& sound) {
    if (!std::isfinite(value)) {
        // Only ever cleared here, so one flag, set true beforehand, can gather the outcome of many
        // calls.
        sound = false;
        value = 0.0;
    }
    p = write_fixed_decimal(p, value, decimals);
    *p++ = '\n';
    return p;
}

void dxf_entities::real(double value) {
    // The extra byte holds the line end; no terminating null is written, so the length comes from
    // the returned end.
    char text[kFixedDecimalMax + 1];
    const char* end = put_real(text, value, real_decimals_, sound_);
    text_.append(text, static_cast<std::size_t>(end - text));
}

void dxf_entities::right_aligned(int value, std::size_t columns) {
    char digits[16];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    std::size_t n = static_cast<std::size_t>(result.ptr - digits);
    // The test keeps the unsigned difference from wrapping: 70 in three columns gets one space,
    // 1000 none and stays uncut.
    if (n < columns) text_.append(columns - n, ' ');
    text_.append(digits, n);
    text_.push_back('\n');
}

void dxf_entities::flag(int value) { right_aligned(value, 6); }

void dxf_entities::integer(long long value) {
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    text_.append(digits, result.ptr);
    text_.push_back('\n');
}

void dxf_entities::code(int group_code) { right_aligned(group_code, 3); }

dxf_entity_file::dxf_entity_file(std::string_view drive_path)
    : file_(platform::open_drive_output(drive_path)) {}

}  // namespace cogo
