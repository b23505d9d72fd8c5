#include "pointcsv/csv_writer.h"

#include <cstdint>
#include <cstring>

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

void append_csv_row_of_cp437(std::string& out, std::span<const std::string_view> fields) {
    // Room for the fields of a points-file line (98 columns) and the commas between them.
    char row[128];
    std::size_t size = 0;
    for (std::string_view field : fields) {
        if (!plain_field(field) || size + field.size() + 1 > sizeof row) {
            for (std::size_t i = 0; i < fields.size(); ++i) {
                if (i > 0) out.push_back(',');
                append_csv_field_of_cp437(out, fields[i]);
            }
            out.push_back('\n');
            return;
        }
        if (!field.empty()) std::memcpy(row + size, field.data(), field.size());
        size += field.size();
        row[size++] = ',';
    }
    if (size == 0) row[size++] = ',';  // no field at all: the line end alone
    row[size - 1] = '\n';              // in the place of the last comma
    out.append(row, size);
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
