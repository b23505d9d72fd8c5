#include "pointcsv/csv_writer.h"

namespace cogo::pointcsv {

void append_csv_field(std::string& out, std::string_view text) {
    bool plain = true;
    for (char c : text)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') plain = false;
    if (plain) {
        out.append(text);
        return;
    }
    out.push_back('"');
    for (char c : text) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

void append_csv_row(std::string& out, std::span<const std::string_view> fields) {
    bool first = true;
    for (std::string_view field : fields) {
        if (!first) out.push_back(',');
        first = false;
        append_csv_field(out, field);
    }
    out.push_back('\n');
}

}  // namespace cogo::pointcsv
