#include "nodedxf/point_blocks.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "platform/numbers.h"
#include "platform/text_file.h"

namespace cogo {
namespace {

bool is_separator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n';
}

// The next field of `rest`, which is advanced past it; empty when none is left.
std::string_view next_field(std::string_view& rest) {
    std::size_t start = 0;
    while (start < rest.size() && is_separator(rest[start])) ++start;
    std::size_t end = start;
    while (end < rest.size() && !is_separator(rest[end])) ++end;
    std::string_view field = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return field;
}

// Direction and distances (in units of scale) of the attribute points.
constexpr double kElevationDirection = 0.6109;
constexpr double kElevationDistance = 0.1466;
constexpr double kDown = 4.71238898038469;
constexpr double kLineSpacing = 0.1258;

void append(std::string& out, std::string_view text) { out.append(text); }

void append_real_line(std::string& out, double value) {
    append_fixed16(out, value);
    out.push_back('\n');
}

void append_number(std::string& out, long long value) {
    char digits[24];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    (void)error;
    out.append(digits, end);
}

}  // namespace

bool parse_listed_point(std::string_view line, listed_point& out) {
    std::string_view rest = line;
    std::string_view x = next_field(rest);
    if (x.empty()) return false;
    std::string_view y = next_field(rest);
    std::string_view description = next_field(rest);
    out.p.x = platform::leading_double(x);
    out.p.y = platform::leading_double(y);
    std::size_t length = std::min(description.size(), kDescriptionChars);
    std::memcpy(out.description, description.data(), length);
    out.description[length] = '\0';
    return true;
}

std::vector<listed_point> read_point_list(std::FILE* file) {
    // One piece per line whatever its length: a long line is one point, not several.
    platform::text_reader reader(file, std::numeric_limits<std::size_t>::max());
    std::vector<listed_point> points;
    std::string line;
    listed_point point;
    while (reader.next_line(line))
        if (parse_listed_point(line, point)) points.push_back(point);
    return points;
}

std::string layer_name(std::string_view argument) {
    std::size_t end = argument.find_first_of("\r\n");
    if (end == std::string_view::npos) end = argument.size();
    return std::string(argument.substr(0, std::min(end, kLayerChars)));
}

void append_fixed16(std::string& out, double value) {
    // A double in fixed notation has at most 309 integer digits; 16 decimals, sign, point.
    char text[340];
    auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 16);
    (void)error;
    out.append(text, end);
}

void append_point_block(std::string& out, const listed_point& point, long long number,
                        std::string_view layer, double scale, double txtsz) {
    coord elevation, number_at, description_at;
    polar_point(elevation, point.p, kElevationDirection, scale * kElevationDistance);
    polar_point(number_at, elevation, kDown, scale * kLineSpacing);
    polar_point(description_at, number_at, kDown, scale * kLineSpacing);

    append(out, "  0\nINSERT\n  2\nPOINT\n 66\n     1\n  8\n");
    append(out, layer);
    append(out, "\n 10\n");
    append_real_line(out, point.p.x);
    append(out, " 20\n");
    append_real_line(out, point.p.y);
    append(out, " 41\n");
    append_real_line(out, scale);
    append(out, " 42\n");
    append_real_line(out, scale);
    append(out, " 43\n");
    append_real_line(out, scale);

    append(out, "  0\nATTRIB\n  8\nELEV\n 10\n");
    append_real_line(out, elevation.x);
    append(out, " 20\n");
    append_real_line(out, elevation.y);
    append(out, " 40\n");
    append_real_line(out, txtsz);
    append(out, "  1\n.\n");
    append(out, "  2\nELEV\n  70\n     0\n  0\nATTRIB\n  8\nPNTS\n 10\n");
    append_real_line(out, number_at.x);
    append(out, " 20\n");
    append_real_line(out, number_at.y);
    append(out, " 40\n");
    append_real_line(out, txtsz);
    append(out, "  1\n");
    append_number(out, number);
    append(out, "\n  2\nPOINT\n 70\n     0\n  0\nATTRIB\n  8\nDESC\n 10\n");
    append_real_line(out, description_at.x);
    append(out, " 20\n");
    append_real_line(out, description_at.y);
    append(out, " 40\n");
    append_real_line(out, txtsz);
    append(out, "  1\n");
    append(out, point.description);
    append(out, "\n  2\nDESC\n 70\n     0\n  0\nSEQEND\n  8\n");
    append(out, layer);
    out.push_back('\n');
}

}  // namespace cogo
