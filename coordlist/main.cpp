// coordlist <dwgname> <type> <prec> <SCRN> <PRN> <FILE> <PAGE>
#include <cstdio>
#include <string>

#include "common/base_info.h"
#include "common/c_format.h"
#include "common/date_text.h"
#include "common/frame.h"
#include "common/geometry.h"
#include "common/number_text.h"
#include "common/points_file.h"
#include "console/base_info_window.h"
#include "console/input.h"
#include "console/report_output.h"
#include "console/screen.h"
#include "coordlist/coordlist.h"
#include "coordlist/range_list.h"
#include "platform/break_signal.h"
#include "platform/clock.h"
#include "platform/drive.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/text_file.h"

namespace cogo::coordlist {
namespace {

// Program state.
std::string dwgname;
int type = 0;
int prec = 0;
int page = 0;
int range_mode = 0;
range_list requested;  // the range list of the dialogue
int listed_any = 0;
long long list_row = 3;
base_info transformation;

void ask_range() {
    put_text(10, 5, kRangeQuestion, attr_message);
    std::string answer;
    read_field(10, 49, answer, 3, attr_input);
    clear_area(10, 1, 11, 78, attr_text, ' ');
    if (answer.empty() || (answer[0] != 'y' && answer[0] != 'Y')) {
        range_mode = 0;
        return;
    }
    range_mode = 1;
    put_text(1, kRangePromptColumn, kRangePrompt, attr_message);
    std::string text;
    read_field(1, kRangeFieldColumn, text, 70, attr_input);
    clear_area(1, 1, 23, 78, attr_text, ' ');
    parse_range_text(text, requested);
}

void print_heading() {
    std::string text = c_format(
        "\n%s\n%s\n%s\n%s\n", drawing_date_line(dwgname, platform::local_now()).c_str(),
        std::string(heading_title(type)).c_str(), kHeadingColumns, std::string(80, '=').c_str());
    report_to_file(text);
    report_to_printer(text);
}

int list_point(const point_rec& rec, const coord& survey, std::string_view label) {
    // Looking the number up first changes nothing that shows: an entry that is not asked
    // for is never output.
    if (range_mode == 1 && !requested.take(lookup_key(rec.number))) return 0;
    // "\n%s\n%s\n" with the two lines, built in one buffer that every entry reuses.
    static std::string entry;
    entry.assign("\n");
    append_entry_first_line(entry, rec, survey.y, prec);
    std::size_t first_end = entry.size();
    entry.push_back('\n');
    append_entry_second_line(entry, survey.x, label, prec);
    std::size_t second_end = entry.size();
    entry.push_back('\n');
    if (listed_any == 0) {
        print_heading();
        listed_any = 1;
    }
    if (output.SCRN == 1) {
        std::string_view text(entry);
        put_text(static_cast<int>(list_row), 1, text.substr(1, first_end - 1), attr_text);
        put_text(static_cast<int>(list_row) + 1, 1,
                 text.substr(first_end + 1, second_end - first_end - 1), attr_text);
    }
    report_to_file(entry);
    report_to_printer(entry);
    return 1;
}

[[noreturn]] void finish(bool clear) {
    close_report_file();
    end_run(kStatusDone, clear);
}

int run(int argc, char** argv) {
    require_arguments(argc, argv, 7, kUsage, kStatusDone);
    arm_abort_handler();
    dwgname = argv[1];
    require_plain_name("drawing name", dwgname, kStatusDone);
    type = platform::leading_int16(argv[2]);
    prec = clamp_decimals(platform::leading_integer(argv[3]));
    output.SCRN = platform::leading_int16(argv[4]);
    output.PRN = platform::leading_int16(argv[5]);
    output.FILE = platform::leading_int16(argv[6]);
    page = platform::leading_int16(argv[7]);
    range_mode = 0;

    init_video();
    compute_role_attributes();
    draw_main_frame(0, 0, 24, 79, c_format(kTitleFormat, dwgname.c_str()), attr_title, attr_text,
                    attr_window, ' ');

    bool area = type == 8;
    std::string points_path =
        area ? build_name(kPointsDirectory, "points", ".txt") : points_file_name(dwgname);

    if (output.FILE == 1) {
        std::string name = ask_report_file_name(attr_title);
        clear_area(5, 1, 6, 78, attr_text, ' ');
        open_report_file(name);
    }
    if (output.PRN == 1) check_printer();

    if (!read_base_info_window(transformation)) finish(false);  // the window stays

    platform::file_ptr points = platform::open_for_reading(points_path);
    if (!points) {
        show_message(kPointsMissing, 1);
        finish(true);
    }
    platform::text_reader reader(points.get());
    std::string line;
    bool have_line = reader.next_line(line);
    if (!have_line) {
        show_message(kNoPoints, 1);
        points.reset();
        finish(true);
    }

    ask_range();
    put_text(1, 1, kColumnHeader, attr_window);
    draw_hline(2, 0, kTeeRight, kBoxHorizontal, kTeeLeft, attr_window, 80);

    point_rec rec;
    coord survey;
    const survey_transform to_survey(transformation.drawing_base, transformation.survey_base,
                                     transformation.rotation);
    while (have_line) {
        platform::poll_break();
        if (range_mode == 1 && requested.empty()) break;
        // A line whose number was not asked for lists nothing: it is not parsed.
        if (range_mode == 1 && !requested.wants(lookup_key(point_number_field(line)))) {
            have_line = reader.next_line(line);
            continue;
        }
        parse_point_line(line, rec);
        survey = to_survey(rec.xy);
        rec.number = center_text(rec.number, 10);
        rec.description = center_text(rec.description, 20);
        rec.elevation_text = center_text(rec.elevation_text, 12);
        std::string_view label = kind_label(rec.code);
        bool listed = false;
        if (type_lists(type, label)) {
            listed = list_point(rec, survey, label) == 1;
            if (listed) list_row += 3;
        }
        if ((type == 7 || type == 8) && !listed) {
            if (list_point(rec, survey, label) == 1) list_row += 3;
        }
        have_line = reader.next_line(line);
        if (output.SCRN == 1 && list_row >= 23) {
            if (page == 0) {
                put_text(23, 5, kMorePrompt, attr_message);
                platform::read_key();
            }
            clear_area(3, 1, 23, 78, attr_text, ' ');
            list_row = 3;
        }
    }
    points.reset();
    close_report_file();

    if (listed_any == 0) show_message(kNothingMatched, 2);
    put_text(23, 5, kFinalPrompt, attr_message);
    platform::read_key();
    finish(true);
}

}  // namespace
}  // namespace cogo::coordlist

int main(int argc, char** argv) { return cogo::coordlist::run(argc, argv); }
