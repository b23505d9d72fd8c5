// Keys from the Windows console: its key events as the key bytes of keyboard.h. The console
// gives a cursor or function key as its PC scan code, so no escape sequence is decoded.
// Inside platform/win32/ only.
#pragma once

#include <windows.h>

#include <string>

namespace cogo::platform::win32 {

// Appends the key bytes of one input record: a character as its code page 437 byte, a
// cursor or function key as 00h and its scan code; nothing for a key release, a modifier,
// a key of neither kind or a record that is no key. True when it appended anything.
bool append_key_bytes(const INPUT_RECORD& record, std::string& keys);

// Waits for the console's input (a break ends the wait and runs the break action) and
// reads the records there are, appending their key bytes. False when the console cannot be
// read.
bool read_console_keys(HANDLE input, std::string& keys);

// Whether a record that gives a key waits in the console's input; records that give none
// are taken out of the way.
bool console_key_waiting(HANDLE input);

}  // namespace cogo::platform::win32
