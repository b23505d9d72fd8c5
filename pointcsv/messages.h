// What pointcsv says on standard error, its control bytes shown visibly on a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/drive.h"
#include "platform/output_file.h"

namespace cogo::pointcsv {

// "pointcsv: <text>"
void tell(std::string_view text);

// "<file>:<line>: <text>", the form of a message about one row or line.
void tell_at(std::string_view file, std::size_t line, std::string_view text);

// Opens a drive path for reading; when it cannot be opened, says so ("cannot read <what>:
// <why>") and returns null.
platform::file_ptr open_or_tell(std::string_view drive_path, std::string_view what, bool binary);

// "cannot write <name>: <why>" for an output that failed.
std::string cannot_write(std::string_view name, const platform::output_file& output);

}  // namespace cogo::pointcsv
