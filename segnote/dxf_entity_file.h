// A DXF file that holds only an ENTITIES section, written group by group. segnote and
// nodedxf share it; they differ only in the decimals of real values (15 and 16).
// Group-code lines are written exactly as each program's layout gives them.
#pragma once

#include <cstdio>
#include <string_view>

#include "platform/drive.h"

namespace cogo {

class dxf_entity_file {
  public:
    // Creates (or truncates) the file at a drive path; is_open() tells whether it worked.
    dxf_entity_file(std::string_view drive_path, int real_decimals);

    bool is_open() const { return file_ != nullptr; }
    // False once any write failed (a full disk, say); checked before success is reported.
    bool good() const { return file_ && !std::ferror(file_.get()); }

    void write_header();   // "  0\nSECTION\n  2\nENTITIES\n"
    void write_trailer();  // "  0\nENDSEC\n  0\nEOF", no line end after EOF

    // Text exactly as given (group-code lines, literal groups).
    void literal(std::string_view text);
    // A real value on its own line, "%.15lf\n" or "%.16lf\n".
    void real(double value);
    // "<code line>\n" then the real value line, e.g. group(" 10", x).
    void group(std::string_view code_line, double value);
    // A string value on its own line.
    void text_line(std::string_view value);
    // printf into the file, for the layouts that are given as printf formats.
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Flushes and closes; false if anything could not be written.
    bool close();

  private:
    platform::file_ptr file_;
    char real_format_[8];
};

}  // namespace cogo
