#include "common/dxb_file.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace cogo {

static_assert(sizeof(double) == 8);

namespace {

// The file's signature, then the number-mode record that switches to doubles.
constexpr unsigned char kHeader[] = {'A',  'u', 't', 'o', 'C', 'A',  'D',  ' ',  'D',  'X',
                                     'B',  ' ', '1', '.', '0', 0x0D, 0x0A, 0x1A, 0x00,
                                     0x87,         // number mode...
                                     0x01, 0x00};  // ...1: doubles from here on
constexpr std::size_t kSignatureSize = 19;

}  // namespace

void dxb_records::put_double(double value) {
    if (!std::isfinite(value)) finite_ = false;
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<char>(bits >> (8 * i)));
}

void dxb_records::header() {
    bytes_.append(reinterpret_cast<const char*>(kHeader), sizeof kHeader);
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

namespace cogo {
namespace {

constexpr unsigned char kLine = 0x01;
constexpr unsigned char kArc = 0x08;
constexpr unsigned char kLineExtension = 0x82;
constexpr unsigned char kNumberMode = 0x87;
constexpr unsigned char kEnd = 0x00;

}  // namespace

dxb_reader::dxb_reader(std::FILE* file) : bytes_(file) {}

bool dxb_reader::fail(const std::string& message, std::uint64_t at) {
    error_ = "byte " + std::to_string(at) + ": " + message;
    done_ = true;
    return false;
}

// The numbers of the record that begins at `record_start`.
bool dxb_reader::read_doubles(double* values, int count, std::uint64_t record_start) {
    for (int i = 0; i < count; ++i) {
        unsigned char raw[8];
        if (bytes_.read(raw, sizeof raw) != sizeof raw)
            return fail("the file ends inside a record", record_start);
        std::uint64_t bits = 0;
        for (int b = 7; b >= 0; --b) bits = (bits << 8) | raw[b];
        std::memcpy(&values[i], &bits, sizeof bits);
        if (!std::isfinite(values[i])) return fail("a value is not a finite number", record_start);
        offset_ += sizeof raw;
    }
    return true;
}

bool dxb_reader::next(dxb_record& record) {
    if (done_) return false;
    if (!header_read_) {
        unsigned char head[kSignatureSize];
        if (bytes_.read(head, sizeof head) != sizeof head ||
            std::memcmp(head, kHeader, sizeof head) != 0)
            return fail("no DXB header", 0);
        offset_ += sizeof head;
        header_read_ = true;
    }
    for (;;) {
        unsigned char type;
        if (bytes_.read(&type, 1) != 1) return fail("the file ends without its end byte", offset_);
        const std::uint64_t record_start = offset_;
        ++offset_;
        double v[5];
        switch (type) {
            case kEnd:
                done_ = true;
                return false;
            case kNumberMode: {
                unsigned char mode[2];
                if (bytes_.read(mode, 2) != 2)
                    return fail("the file ends inside a record", record_start);
                offset_ += 2;
                double_mode_ = (mode[0] | (mode[1] << 8)) != 0;
                continue;
            }
            case kLine:
            case kLineExtension:
            case kArc:
                break;
            default:
                return fail("a record type that is not read (" + std::to_string(type) + ")",
                            record_start);
        }
        if (!double_mode_) return fail("a record in integer mode, which is not read", record_start);
        if (type == kLine) {
            if (!read_doubles(v, 4, record_start)) return false;
            record.type = dxb_record::kind::line;
            record.from = {v[0], v[1]};
            record.to = {v[2], v[3]};
        } else if (type == kLineExtension) {
            if (!have_line_end_)
                return fail("a line extension with no line before it", record_start);
            if (!read_doubles(v, 2, record_start)) return false;
            record.type = dxb_record::kind::line_extension;
            record.from = line_end_;
            record.to = {v[0], v[1]};
        } else {
            if (!read_doubles(v, 5, record_start)) return false;
            record.type = dxb_record::kind::arc;
            record.center = {v[0], v[1]};
            record.radius = v[2];
            record.start_degrees = v[3];
            record.end_degrees = v[4];
            return true;
        }
        line_end_ = record.to;
        have_line_end_ = true;
        return true;
    }
}

void dxb_reader::rewind() {
    bytes_.rewind();
    offset_ = 0;
    header_read_ = double_mode_ = done_ = have_line_end_ = false;
    error_.clear();
}

}  // namespace cogo
