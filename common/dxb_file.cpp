#include "common/dxb_file.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace cogo {
namespace {

static_assert(sizeof(double) == 8);

void put_double(std::FILE* file, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    std::fwrite(bytes, 1, sizeof bytes, file);
}

void put_byte(std::FILE* file, unsigned char byte) { std::fputc(byte, file); }

}  // namespace

void write_dxb_header(std::FILE* file) {
    static const unsigned char header[] = {'A',  'u', 't', 'o', 'C', 'A',  'D',  ' ',  'D',  'X',
                                           'B',  ' ', '1', '.', '0', 0x0D, 0x0A, 0x1A, 0x00,
                                           0x87,         // number mode...
                                           0x01, 0x00};  // ...1: doubles from here on
    std::fwrite(header, 1, sizeof header, file);
}

void write_dxb_line(std::FILE* file, const coord& from, const coord& to) {
    put_byte(file, 0x01);
    put_double(file, from.x);
    put_double(file, from.y);
    put_double(file, to.x);
    put_double(file, to.y);
}

void write_dxb_line_extension(std::FILE* file, const coord& to) {
    put_byte(file, 0x82);
    put_double(file, to.x);
    put_double(file, to.y);
}

void write_dxb_arc(std::FILE* file, const coord& center, double radius, double start_degrees,
                   double end_degrees) {
    put_byte(file, 0x08);
    put_double(file, center.x);
    put_double(file, center.y);
    put_double(file, radius);
    put_double(file, start_degrees);
    put_double(file, end_degrees);
}

void write_dxb_end(std::FILE* file) { put_byte(file, 0x00); }

}  // namespace cogo
