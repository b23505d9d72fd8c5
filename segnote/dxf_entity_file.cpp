#include "segnote/dxf_entity_file.h"

#include <cstdarg>

namespace cogo {

dxf_entity_file::dxf_entity_file(std::string_view drive_path, int real_decimals)
    : file_(platform::open_for_writing(drive_path, "w")) {
    std::snprintf(real_format_, sizeof real_format_, "%%.%dlf\n", real_decimals == 16 ? 16 : 15);
    if (file_) std::setvbuf(file_.get(), nullptr, _IOFBF, 1 << 16);
}

void dxf_entity_file::write_header() { literal("  0\nSECTION\n  2\nENTITIES\n"); }

void dxf_entity_file::write_trailer() { literal("  0\nENDSEC\n  0\nEOF"); }

void dxf_entity_file::literal(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), file_.get());
}

void dxf_entity_file::real(double value) { std::fprintf(file_.get(), real_format_, value); }

void dxf_entity_file::group(std::string_view code_line, double value) {
    literal(code_line);
    std::fputc('\n', file_.get());
    real(value);
}

void dxf_entity_file::text_line(std::string_view value) {
    literal(value);
    std::fputc('\n', file_.get());
}

void dxf_entity_file::printf(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::vfprintf(file_.get(), format, args);
    va_end(args);
}

bool dxf_entity_file::close() {
    if (!file_) return false;
    bool ok = std::fflush(file_.get()) == 0 && !std::ferror(file_.get());
    return std::fclose(file_.release()) == 0 && ok;
}

}  // namespace cogo
