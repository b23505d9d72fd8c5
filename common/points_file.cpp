#include "common/points_file.h"

#include "common/frame.h"
#include "platform/numbers.h"

namespace cogo {
namespace {

std::string_view column(std::string_view line, std::size_t first, std::size_t width) {
    if (first >= line.size()) return {};
    return line.substr(first, width);
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void parse_point_line(std::string_view line, point_rec& rec) {
    rec.code.assign(column(line, 0, 8));
    rec.description.assign(column(line, 8, 20));
    rec.number.assign(column(line, 28, 10));
    rec.elevation_text.assign(column(line, 38, 12));
    rec.elevation = platform::leading_double(rec.elevation_text);
    rec.xy.x = platform::leading_double(column(line, 50, 24));
    rec.xy.y = platform::leading_double(column(line, 74, 24));
}

std::string_view point_number_field(std::string_view line) { return column(line, 28, 10); }

std::string_view lookup_key(std::string_view number_field) {
    std::size_t first = 0;
    while (first < number_field.size() && is_blank(number_field[first])) ++first;
    std::size_t last = first;
    while (last < number_field.size() && !is_blank(number_field[last])) ++last;
    return number_field.substr(first, last - first);
}

std::string points_file_name(std::string_view dwgname) {
    return build_name(kPointsDirectory, dwgname, ".txt");
}

}  // namespace cogo
