// The few machine services the report routing needs: one key without echo, the status of
// the first parallel port, and the printer stream.
#pragma once

#include <string>

namespace cogo::parcelrep::port {

// One key, not echoed. On a terminal the key is read in raw mode; otherwise the next byte
// of standard input (LF counts as Enter, 0Dh). The end of the input acts as Ctrl-C.
int read_key();

// Printer status: from COGO_PRINTER_STATUS when set (hexadecimal numbers separated by
// white space, one per read, the last one repeating), else 90h when the COGO_PRINTER
// target can be opened and 00h when there is none.
int printer_status();

// Writes to the printer target (a file appended to, or "|command"). False when it fails.
bool printer_write(const std::string& text);

void printer_close();

}  // namespace cogo::parcelrep::port
