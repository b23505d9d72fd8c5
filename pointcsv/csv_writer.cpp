#include "pointcsv/csv_writer.h"

#include <cstdint>

#include "platform/byte_blocks.h"
#include "platform/cp437.h"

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

namespace {

// Whether every byte stands for itself in a CSV field of UTF-8: printable ASCII but the
// comma and the quote.
bool plain_field(std::string_view text) {
    return !platform::any_byte_of_kind(text, [](platform::byte_block b) {
        return (b < 0x20) | (b > 0x7E) | (b == ',') | (b == '"');
    });
}

}  // namespace

void append_csv_field_of_cp437(std::string& out, std::string_view cp437) {
    if (plain_field(cp437)) {
        out.append(cp437);
        return;
    }
    std::string utf8;
    platform::append_utf8_of_cp437(utf8, cp437);
    append_csv_field(out, utf8);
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
