// The system's part of the printer port (printer_port.cpp holds the status bytes and the
// stream's use): opening the printer target and starting the spooler command;
// printer_stream.cpp for POSIX, win32/printer_stream.cpp for Windows. Inside platform/ only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace cogo::platform {

// A file or device opened for appending text (the host's line ends); null when it cannot be.
std::FILE* open_printer_file(const char* path);

// The spooler command split at blanks and tabs (printer_port.cpp): it is started directly,
// never through a command interpreter.
std::vector<std::string> split_command(std::string_view command);

// Starts the spooler with a pipe to its standard input and its standard output discarded;
// the stream writes to that pipe. Null when it cannot be started. `child` is then the
// process to wait for.
std::FILE* start_spooler(std::string_view command, std::intptr_t& child);

// Waits for the spooler to end, once its input is closed.
void wait_for_spooler(std::intptr_t child);

}  // namespace cogo::platform
