// Standard output as the programs' console. Every text a program prints goes through here.
//
// On a terminal it is written at once; otherwise (a pipe, a file) in large pieces. A write
// that a break or signal interrupts takes the break action at once. A write that fails (the
// reader gone, a full disk, any error) is a failure of the run, never a success with a cut
// report: the run ends as a hang-up does, through the break action (the abort sequence), or
// without one as the default break handling does.
#pragma once

#include <string>
#include <string_view>

namespace cogo::platform {

void console_write(std::string_view text);
// Writes what is held; done before every key read and at the end of the run.
void console_flush();

// Text from a file or an argument as a console line may show it: on a terminal every
// control byte (00h to 1Fh, 7Fh and 80h to 9Fh, which a terminal would take for the start
// of a control sequence) is written "?". Elsewhere the bytes are kept.
std::string console_visible(std::string_view text);
// console_write(console_visible(text)), without a copy when nothing is to be changed. The
// first `own_bytes` bytes (a line end of the program's own before the text) go out as they
// stand, in the same write.
void console_write_visible(std::string_view text, std::size_t own_bytes = 0);
// The same for a line written to standard error.
std::string error_visible(std::string_view text);

// A message on standard error. While the window is up on the terminal that standard error
// also writes to, the message would be drawn over: it is held and written once the terminal
// is itself again (at the end of the run). Elsewhere (a file, a pipe) it goes out at once.
void error_write(std::string_view text);
// Writes the held messages; called when the terminal has been put back.
void release_held_errors();

}  // namespace cogo::platform
