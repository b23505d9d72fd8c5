// Keys from a terminal: the system's part of the keyboard (terminal_keys.cpp reads a POSIX
// terminal's bytes and escape sequences, win32/terminal_keys.cpp the Windows console's key
// events). keyboard.cpp holds the rest. Inside platform/ only.
#pragma once

#include <cstdint>
#include <string>

namespace cogo::platform {

// Reads at least one key from the terminal that standard input is, in key mode, and
// appends its bytes as keyboard.h gives them (00h and the scan code for a cursor or function
// key). A break during the wait runs the break action; the end of the input raises the
// break.
void read_terminal_keys(std::string& keys);

// One byte of standard input for the keyboard (keyboard.cpp): a break during the wait runs
// the break action, a change of the window's size redraws the screen. False at the end.
bool read_key_byte(std::uint8_t& byte);

}  // namespace cogo::platform
