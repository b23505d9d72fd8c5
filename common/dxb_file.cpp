#include "common/dxb_file.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace cogo {

static_assert(sizeof(double) == 8);

void dxb_records::put_double(double value) {
    if (!std::isfinite(value)) finite_ = false;
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<char>(bits >> (8 * i)));
}

void dxb_records::header() {
    static const unsigned char header[] = {'A',  'u', 't', 'o', 'C', 'A',  'D',  ' ',  'D',  'X',
                                           'B',  ' ', '1', '.', '0', 0x0D, 0x0A, 0x1A, 0x00,
                                           0x87,         // number mode...
                                           0x01, 0x00};  // ...1: doubles from here on
    bytes_.append(reinterpret_cast<const char*>(header), sizeof header);
}

void dxb_records::line(const coord& from, const coord& to) {
    bytes_.push_back(static_cast<char>(0x01));
    put_double(from.x);
    put_double(from.y);
    put_double(to.x);
    put_double(to.y);
}

void dxb_records::line_extension(const coord& to) {
    bytes_.push_back(static_cast<char>(0x82));
    put_double(to.x);
    put_double(to.y);
}

void dxb_records::arc(const coord& center, double radius, double start_degrees,
                      double end_degrees) {
    bytes_.push_back(static_cast<char>(0x08));
    put_double(center.x);
    put_double(center.y);
    put_double(radius);
    put_double(start_degrees);
    put_double(end_degrees);
}

void dxb_records::end() { bytes_.push_back(static_cast<char>(0x00)); }

}  // namespace cogo
