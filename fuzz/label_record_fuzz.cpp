// Label list records (line and curve) under settings taken from the input itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "segnote/labels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return 0;
    cogo::label_settings s;
    s.north_rotation = data[0] / 50.0;
    s.length_decimals = static_cast<std::int8_t>(data[1]);
    s.angle_precision = static_cast<std::int8_t>(data[2]);
    s.arrow_flag = data[3] & 1;
    s.text_width_factor = (data[3] >> 1) / 16.0;
    s.label_offset = data[4] / 32.0;
    s.offset_scale = 1.0;
    s.secondary_factor = 0.3048;
    s.secondary_decimals = static_cast<std::int8_t>(data[5]);
    s.dual_units = data[5] & 1;
    s.unit_suffix = "'";
    s.secondary_suffix = "m";
    s.line_label_mode = data[6] % 5;
    s.line_label_layout = static_cast<std::int8_t>(data[6] >> 3) % 10;
    s.line_direction_style = data[6] & 4 ? "B" : "A";
    s.curve_label_mode = data[7] % 5;
    s.curve_label_layout = static_cast<std::int8_t>(data[7] >> 3) % 8;
    s.curve_direction_style = data[7] & 4 ? "B" : "A";
    s.line_tag_prefix = "L";
    s.curve_tag_prefix = "C";
    cogo::segnote::label_arguments args{data[4] / 8.0, data[5] / 16.0, "LABELS", "STANDARD"};
    cogo::segnote::label_writer writer(args, s);
    cogo::dxf_entities out;
    std::string_view text(reinterpret_cast<const char*>(data + 8), size - 8);
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view record = text.substr(pos, std::min<std::size_t>(end - pos, 149));
        out.clear();
        if (!record.empty() && record[0] == 'L') writer.label_line(record, out);
        if (!record.empty() && record[0] == 'C') writer.label_curve(record, out);
        pos = end + 1;
    }
    return 0;
}
