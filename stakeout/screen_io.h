// The screen, keyboard and printer as the stake-out dialogue uses them: a thin layer over
// the console library, so that the dialogue reads in the terms of its own screens.
#pragma once

#include <string>
#include <string_view>

namespace cogo::stake::io {

// The five role attributes, computed once from the console's attribute table.
struct role_attributes {
    int window = 0;
    int title = 0;
    int text = 0;
    int message = 0;
    int input = 0;
};
const role_attributes& roles();

// Video set up, roles computed, the full-screen window drawn with its title.
void open_window(const std::string& title);

void text(int row, int col, std::string_view s, int attr);
void clear(int top, int left, int bottom, int right, int attr);
void box(int top, int left, int bottom, int right, const char* title);
void hline(int row, int col, int first, int middle, int last, int attr, int length);

// An edited answer in a field of `width` (+1) characters.
std::string field(int row, int col, int width, int attr);

// A message on the message lines; mode 0 and 1 wait for a key, 1 with the second prompt.
int message(const std::string& text, int mode);

// Waits for one key.
int key();

// The printer: whether it is on, and the stream closed at the end of the run.
bool printer_on();
void finish_printer();

}  // namespace cogo::stake::io
