// CSV rows as RFC 4180 has them: fields joined by commas, a field quoted (its quotes
// doubled) only when it holds a comma, a quote or a line end; each row ends with LF.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace cogo::pointcsv {

void append_csv_field(std::string& out, std::string_view text);

// A field of a points file (code page 437) as a CSV field in UTF-8. The usual field is
// printable ASCII without a comma or quote: it goes out as it stands, in one piece.
void append_csv_field_of_cp437(std::string& out, std::string_view cp437);

void append_csv_row(std::string& out, std::span<const std::string_view> fields);

// Whether a text stands for itself in a CSV field of UTF-8: printable ASCII but the comma
// and the quote. Looked at sixteen bytes at a time.
bool is_plain_csv_text(std::string_view text);

// A row of fields of a points file as append_csv_field_of_cp437 writes them, the line end
// included.
void append_csv_row_of_cp437(std::string& out, std::span<const std::string_view> fields);

// The same for fields that are plain CSV text (is_plain_csv_text), as the usual row's are:
// put together in place and appended in one piece.
void append_plain_csv_row(std::string& out, std::span<const std::string_view> fields);

}  // namespace cogo::pointcsv
