#include "stakeout/dialogue.h"

#include <string>
#include <vector>

#include "common/c_format.h"
#include "console/input.h"
#include "console/screen.h"
#include "platform/numbers.h"
#include "stakeout/stake_numbers.h"

namespace cogo::stake {
namespace {

void clear_rows(int top, int bottom) { clear_area(top, 1, bottom, 79, attr_window, ' '); }

// A required point number: asked until the answer holds an item.
void ask_point(stake_list& list, const char* prompt, int row, int col, const char* empty_message) {
    for (;;) {
        put_text(row, 1, prompt, attr_window);
        std::string answer = read_field(row, col, 10, attr_title);
        std::string_view item = first_item(answer);
        if (!item.empty()) {
            point_list_append(list, item);
            return;
        }
        show_message(empty_message, 1);
    }
}

// A menu: drawn, then its prompt with the current value between "<" and ">" at
// (row, 19) and a one-character answer at (row, col), until the answer is 1 to `last`.
// An empty answer, "0" or no number keeps the current value.
template <class Draw>
int menu_choice(Draw draw, int row, const char* prompt, int col, int current, int last) {
    for (;;) {
        draw();
        put_text(row, 19, c_format(prompt, current), attr_window);
        int value = platform::leading_int(read_field(row, col, 1, attr_title));
        if (value == 0) value = current;
        if (value >= 1 && value <= last) return value;
    }
}

void menu_box(int top, int bottom, const char* title) {
    draw_box(top, 19, bottom, 56, attr_window, attr_window, title, attr_title);
}

}  // namespace

void options_menu(stake_session& s) {
    auto draw_options = [] {
        clear_rows(1, 23);
        menu_box(2, 8, " Stake Out Options ");
        put_text(4, 24, "(1)  Radial Stake Out.", attr_window);
        put_text(5, 24, "(2)  Curve Staking.", attr_window);
        put_text(6, 24, "(3)  Consecutive Stake Out.", attr_window);
        put_text(7, 24, "(4)  End Session.", attr_window);
    };
    s.stake_option =
        menu_choice(draw_options, 10, "Type of Stake Out desired <%1d>: ", 50, s.stake_option, 4);
    if (s.stake_option == 1) {
        s.within_radius = false;
        put_text(12, 19, "Stake out within a given distance <No>: ", attr_window);
        std::string answer = read_field(12, 59, 3, attr_title);
        if (!answer.empty() && (answer[0] == 'Y' || answer[0] == 'y')) {
            s.within_radius = true;
            put_text(14, 19, "Stake out radius: ", attr_window);
            s.stake_radius = platform::leading_double(read_field(14, 37, 12, attr_title));
        }
    }
    clear_rows(1, 14);
    if (s.stake_option == 2) {
        auto draw_methods = [] {
            menu_box(4, 7, " Curve Staking Options ");
            put_text(5, 24, "(1)  Stake Out Using Angles.", attr_window);
            put_text(6, 24, "(2)  90 Degree Offsets.", attr_window);
        };
        s.curve_method = menu_choice(draw_methods, 9, "Type of Curve Staking desired <%1d>: ", 54,
                                     s.curve_method, 2);
        clear_rows(1, 9);
    }
}

void angle_menu(stake_session& s) {
    clear_rows(1, 23);
    if (s.offset_layout()) return;  // curve staking by offsets needs no angle type
    // An answer out of range redraws the box and asks again; the rows are not cleared.
    auto draw_angles = [] {
        menu_box(2, 9, " Stake Out Angle Choices ");
        const char* lines[] = {"(1) Turned angles right.",     "(2) Turned angles left.",
                               "(3) Deflection angles right.", "(4) Deflection angles left.",
                               "(5) Direct Azimuths.",         "(6) Direct Bearings."};
        for (int i = 0; i < 6; ++i) put_text(3 + i, 24, lines[i], attr_window);
    };
    s.angle_type = menu_choice(draw_angles, 11, "Type of Stake Out angle desired <%1d>: ", 56,
                               s.angle_type, 6);
}

void ask_station_points(const stake_session& s, stake_list& list) {
    ask_point(list, "Number of occupied point: ", 3, 27,
              "Stake out point cannot be skipped!  Re-enter it.");
    if (needs_backsight(s.angle_type))
        ask_point(list, "Number of backsight: ", 4, 22,
                  "Backsight point cannot be skipped!  Re-enter it.");
}

void ask_curve_points(stake_list& list) {
    clear_rows(1, 23);
    ask_point(list, "P.C. point number: ", 2, 20, "PC point cannot be skipped!  Re-enter it.");
    ask_point(list, "Radius point number: ", 4, 22,
              "Radius point cannot be skipped!  Re-enter it.");
    ask_point(list, "P.T. point number: ", 6, 20, "PT point cannot be skipped!  Re-enter it.");
}

void ask_stake_numbers(stake_list& list) {
    std::vector<std::string> names;
    for (;;) {
        put_text(5, 1, "Stake out numbers: ", attr_window);
        std::string answer = read_field(5, 20, 55, attr_title);
        if (expand_stake_numbers(answer, names)) break;
        show_message(c_format("Too many stake numbers: at most %d in one answer.  Re-enter them.",
                              static_cast<int>(kMaxStakeNames)),
                     1);
    }
    for (const std::string& name : names) point_list_append(list, name);
}

double ask_number(int row, const char* prompt, int col) {
    clear_rows(row, row);
    put_text(row, 1, prompt, attr_window);
    return platform::leading_double(read_field(row, col, 10, attr_title));
}

}  // namespace cogo::stake
