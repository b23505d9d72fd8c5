// The bytes of a DXB (drawing interchange binary) file as chaindxb writes them: the header,
// then records of lines, line extensions and arcs, then the end byte. Little-endian, every
// number an IEEE 754 double after the header switches to double mode. The reader takes back
// what the writer writes, a record at a time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/geometry.h"
#include "platform/byte_reader.h"

namespace cogo {

class dxb_records {
  public:
    void header();
    void line(const coord& from, const coord& to);
    void line_extension(const coord& to);
    void arc(const coord& center, double radius, double start_degrees, double end_degrees);
    void end();

    // False once a value was not a finite number: such a file is not written.
    bool finite() const { return finite_; }
    const std::string& bytes() const { return bytes_; }

  private:
    void put_double(double value);
    std::string bytes_;
    bool finite_ = true;
};

// One record read back. A line extension carries the point it starts from, the end of the
// line or line extension before it.
struct dxb_record {
    enum class kind { line, line_extension, arc };
    kind type = kind::line;
    coord from;  // line, line extension
    coord to;
    coord center;  // arc, counter-clockwise from the start to the end angle (degrees)
    double radius = 0.0;
    double start_degrees = 0.0;
    double end_degrees = 0.0;
};

class dxb_reader {
  public:
    // Does not take ownership of `file`.
    explicit dxb_reader(std::FILE* file);

    // The next record; false at the end byte, or when the file is not one the writer could
    // have written (error() then says why, with the byte offset), empty otherwise: a wrong
    // header, a record in integer mode, a record type it does not write, a number that is
    // not finite, a line extension with no line before it, the end of the file before the
    // end byte. Bytes after the end byte are not read.
    bool next(dxb_record& record);
    const std::string& error() const { return error_; }
    void rewind();

  private:
    bool read_doubles(double* values, int count, std::uint64_t record_start);
    bool fail(const std::string& message, std::uint64_t at);

    platform::byte_reader bytes_;
    std::uint64_t offset_ = 0;
    bool header_read_ = false;
    bool double_mode_ = false;
    bool done_ = false;
    bool have_line_end_ = false;
    coord line_end_;
    std::string error_;
};

}  // namespace cogo
