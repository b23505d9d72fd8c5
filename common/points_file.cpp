#include "common/points_file.h"

#include "common/frame.h"
#include "platform/numbers.h"

namespace cogo {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

enum class align { left, right };

void append_field(std::string& out, std::string_view text, point_columns columns, align side) {
    std::size_t padding = columns.width - text.size();
    if (side == align::right) out.append(padding, ' ');
    out.append(text);
    if (side == align::left) out.append(padding, ' ');
}

}  // namespace

std::string_view field_of(std::string_view line, point_columns columns) {
    if (columns.first >= line.size()) return {};
    return line.substr(columns.first, columns.width);
}

void parse_point_line(std::string_view line, point_rec& rec) {
    rec.code.assign(field_of(line, kCodeColumns));
    rec.description.assign(field_of(line, kDescriptionColumns));
    rec.number.assign(field_of(line, kNumberColumns));
    rec.elevation_text.assign(field_of(line, kElevationColumns));
    rec.elevation = platform::leading_double(rec.elevation_text);
    rec.xy.x = platform::leading_double(field_of(line, kXColumns));
    rec.xy.y = platform::leading_double(field_of(line, kYColumns));
}

bool append_point_line(std::string& out, const point_line_texts& texts) {
    if (texts.code.size() > kCodeColumns.width ||
        texts.description.size() > kDescriptionColumns.width ||
        texts.number.size() > kNumberColumns.width ||
        texts.elevation.size() > kElevationColumns.width || texts.x.size() > kXColumns.width ||
        texts.y.size() > kYColumns.width)
        return false;
    append_field(out, texts.code, kCodeColumns, align::left);
    append_field(out, texts.description, kDescriptionColumns, align::left);
    append_field(out, texts.number, kNumberColumns, align::left);
    append_field(out, texts.elevation, kElevationColumns, align::left);
    append_field(out, texts.x, kXColumns, align::right);
    append_field(out, texts.y, kYColumns, align::right);
    out.push_back('\n');
    return true;
}

std::string_view point_number_field(std::string_view line) {
    return field_of(line, kNumberColumns);
}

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
