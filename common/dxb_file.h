// The bytes of a DXB (drawing interchange binary) file as chaindxb writes them: the header,
// then records of lines, line extensions and arcs, then the end byte. Little-endian, every
// number an IEEE 754 double after the header switches to double mode.
#pragma once

#include <string>

#include "common/geometry.h"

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

}  // namespace cogo
