#include "stakeout/screen_io.h"

#include "console/input.h"
#include "console/report_output.h"
#include "console/screen.h"
#include "platform/keyboard.h"
#include "platform/printer_port.h"

namespace cogo::stake::io {

namespace {
role_attributes role_values;
}  // namespace

const role_attributes& roles() { return role_values; }

void open_window(const std::string& title) {
    init_video();
    compute_role_attributes();
    role_values = {attr_window, attr_title, attr_text, attr_message, attr_input};
    draw_main_frame(0, 0, 24, 79, title, attr_title, attr_window, attr_window, ' ');
}

void text(int row, int col, std::string_view s, int attr) { put_text(row, col, s, attr); }

void clear(int top, int left, int bottom, int right, int attr) {
    clear_area(top, left, bottom, right, attr, ' ');
}

void box(int top, int left, int bottom, int right, const char* title) {
    draw_box(top, left, bottom, right, attr_window, attr_window, title, attr_title);
}

void hline(int row, int col, int first, int middle, int last, int attr, int length) {
    draw_hline(row, col, first, middle, last, attr, length);
}

std::string field(int row, int col, int width, int attr) {
    std::string answer;
    read_field(row, col, answer, width, attr);
    return answer;
}

int message(const std::string& text, int mode) { return show_message(text, mode); }

int key() { return platform::read_key(); }

bool printer_on() { return output.PRN == 1; }
void finish_printer() { platform::printer_close(); }

}  // namespace cogo::stake::io
