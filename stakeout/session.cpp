#include "stakeout/session.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/base_info.h"
#include "common/c_format.h"
#include "common/formatting.h"
#include "common/frame.h"
#include "common/point_list.h"
#include "common/points_file.h"
#include "console/base_info_window.h"
#include "console/report_output.h"
#include "platform/break_signal.h"
#include "platform/clock.h"
#include "platform/drive.h"
#include "platform/numbers.h"
#include "platform/text_file.h"
#include "stakeout/curve.h"
#include "stakeout/screen_io.h"
#include "stakeout/stake_numbers.h"
#include "stakeout/stake_texts.h"

namespace cogo::stake {
namespace {

constexpr const char* kUsage =
    "\nUsage: stakeout <dwgname> <AUPREC> <LUPREC> <COPREC> <SCRN> <PRN> <FILE>";

// Longest drawing name taken: the window title " Stakeout Window    Drawing: %s " must
// fit the top edge of the frame.
constexpr std::size_t kMaxDrawingName = 49;

// Columns 1 to 78, inside the frame.
constexpr std::size_t kWindowWidth = 78;

struct stake_payload {
    coord xy;
    double extra1 = 0.0;
    double extra2 = 0.0;
    std::string elevation_text;
    std::string description;
};
using stake_list = point_list<stake_payload>;
using stake_node = stake_list::node;

// ---- run-wide state ------------------------------------------------------------------

std::string dwgname;
text_settings settings;
platform::file_ptr points_file;
platform::text_reader* points_reader = nullptr;

int stake_option = 1;
int curve_method = 1;
int angle_type = kBearings;
bool within_radius = false;
double stake_radius = 0.0;
bool date_line_done = false;
int report_row = 0;
// A half circle has no P.I.: its offset report has no backsight.
bool curve_without_pi = false;

bool offset_layout() { return stake_option == 2 && curve_method == 2; }

const io::role_attributes& attr() { return io::roles(); }

survey_transform to_survey;

// ---- output routing --------------------------------------------------------------------

void to_file(const std::string& text) { report_to_file(text); }

void to_printer(const std::string& text) { report_to_printer(text); }

// ---- points file -----------------------------------------------------------------------

// The node filled from a record: found, coordinates, the two extra values, the texts, and
// the record's whole number field as its name.
void fill_point_node(stake_list& list, stake_node* node, const point_rec& rec, double a, double b) {
    node->found = true;
    node->xy = rec.xy;
    node->extra1 = a;
    node->extra2 = b;
    node->description = rec.description;
    node->elevation_text = rec.elevation_text;
    list.rename(node, rec.number);
}

// A field of a points-file line by its columns, cut where the line ends.
std::string_view column_of(std::string_view line, std::size_t first, std::size_t width) {
    if (line.size() <= first) return {};
    return line.substr(first, width);
}

std::string_view number_field(std::string_view line) { return column_of(line, 28, 10); }

// Whether a line of the points file could still fill the node: its name is a lookup key
// (not empty, no blanks). A filled node carries its record's whole number field, blanks
// included, so it matches no later line unless that number fills all ten columns.
bool can_match(const std::string& name) {
    return !name.empty() && name.find_first_of(" \t") == std::string::npos;
}

// A bit per hash of every name the list holds (a superset: bits are never cleared), small
// enough to stay in the cache, so that the many lines whose number no node carries are
// passed over without a probe of the list's index.
class name_filter {
  public:
    void add(std::string_view name) {
        std::size_t h = slot(name);
        bits_[h >> 6] |= std::uint64_t{1} << (h & 63);
    }
    bool may_hold(std::string_view name) const {
        std::size_t h = slot(name);
        return (bits_[h >> 6] >> (h & 63)) & 1;
    }

  private:
    static constexpr std::size_t kBits = std::size_t{1} << 20;
    static std::size_t slot(std::string_view name) {
        return std::hash<std::string_view>{}(name) & (kBits - 1);
    }
    std::vector<std::uint64_t> bits_ = std::vector<std::uint64_t>(kBits / 64);
};

void lookup_points(stake_list& list) {
    points_reader->rewind();
    std::size_t open_names = 0;
    name_filter filter;
    for (stake_node* n = list.first(); n; n = n->next) {
        if (!can_match(n->name)) continue;
        ++open_names;
        filter.add(n->name);
    }
    std::string line;
    point_rec rec;
    // Reading ends where no node can be filled any more: that is where the whole file
    // would have left the list too.
    while (open_names > 0 && points_reader->next_line(line)) {
        platform::poll_break();
        std::string_view key = lookup_key(number_field(line));
        if (key.empty() || !filter.may_hold(key)) continue;
        stake_node* node = point_list_find(list, key);
        if (!node) continue;
        parse_point_line(line, rec);
        fill_point_node(list, node, rec, rec.xy.x, rec.xy.y);
        if (can_match(node->name))
            filter.add(node->name);
        else
            --open_names;
    }
}

// ---- prompts ---------------------------------------------------------------------------

std::string up_to_blank(const std::string& name) { return name.substr(0, name.find(' ')); }

// A required point number: asked until the answer holds an item.
void ask_point(stake_list& list, const char* prompt, int row, int col, const char* empty_message) {
    for (;;) {
        io::text(row, 1, prompt, attr().window);
        std::string answer = io::field(row, col, 10, attr().title);
        std::string_view item = first_item(answer);
        if (!item.empty()) {
            point_list_append(list, item);
            return;
        }
        io::message(empty_message, 1);
    }
}

void ask_station_points(stake_list& list) {
    ask_point(list, "Number of occupied point: ", 3, 27,
              "Stake out point cannot be skipped!  Re-enter it.");
    if (needs_backsight(angle_type))
        ask_point(list, "Number of backsight: ", 4, 22,
                  "Backsight point cannot be skipped!  Re-enter it.");
}

void ask_curve_points(stake_list& list) {
    io::clear(1, 1, 23, 79, attr().window);
    ask_point(list, "P.C. point number: ", 2, 20, "PC point cannot be skipped!  Re-enter it.");
    ask_point(list, "Radius point number: ", 4, 22,
              "Radius point cannot be skipped!  Re-enter it.");
    ask_point(list, "P.T. point number: ", 6, 20, "PT point cannot be skipped!  Re-enter it.");
}

void ask_stake_numbers(stake_list& list) {
    std::vector<std::string> names;
    for (;;) {
        io::text(5, 1, "Stake out numbers: ", attr().window);
        std::string answer = io::field(5, 20, 55, attr().title);
        if (expand_stake_numbers(answer, names)) break;
        io::message(c_format("Too many stake numbers: at most %zu in one answer.  Re-enter them.",
                             kMaxStakeNames),
                    1);
    }
    for (const std::string& name : names) point_list_append(list, name);
}

// ---- menus -----------------------------------------------------------------------------

// An answer to a menu: 0 (empty, "0" or no number) keeps the current value.
int menu_answer(int row, int col, int current) {
    std::string answer = io::field(row, col, 1, attr().title);
    int value = platform::leading_int(answer);
    return value == 0 ? current : value;
}

void options_menu() {
    for (;;) {
        io::clear(1, 1, 23, 79, attr().window);
        io::box(2, 19, 8, 56, " Stake Out Options ");
        io::text(4, 24, "(1)  Radial Stake Out.", attr().window);
        io::text(5, 24, "(2)  Curve Staking.", attr().window);
        io::text(6, 24, "(3)  Consecutive Stake Out.", attr().window);
        io::text(7, 24, "(4)  End Session.", attr().window);
        io::text(10, 19, c_format("Type of Stake Out desired <%1d>: ", stake_option),
                 attr().window);
        int value = menu_answer(10, 50, stake_option);
        if (value >= 1 && value <= 4) {
            stake_option = value;
            break;
        }
    }
    if (stake_option == 1) {
        within_radius = false;
        io::text(12, 19, "Stake out within a given distance <No>: ", attr().window);
        std::string answer = io::field(12, 59, 3, attr().title);
        if (!answer.empty() && (answer[0] == 'Y' || answer[0] == 'y')) {
            within_radius = true;
            io::text(14, 19, "Stake out radius: ", attr().window);
            stake_radius = platform::leading_double(io::field(14, 37, 12, attr().title));
        }
    }
    io::clear(1, 1, 14, 79, attr().window);
    if (stake_option == 2) {
        for (;;) {
            io::box(4, 19, 7, 56, " Curve Staking Options ");
            io::text(5, 24, "(1)  Stake Out Using Angles.", attr().window);
            io::text(6, 24, "(2)  90 Degree Offsets.", attr().window);
            io::text(9, 19, c_format("Type of Curve Staking desired <%1d>: ", curve_method),
                     attr().window);
            int value = menu_answer(9, 54, curve_method);
            if (value == 1 || value == 2) {
                curve_method = value;
                break;
            }
        }
        io::clear(1, 1, 9, 79, attr().window);
    }
}

void angle_menu() {
    for (;;) {
        io::clear(1, 1, 23, 79, attr().window);
        if (offset_layout()) return;
        io::box(2, 19, 9, 56, " Stake Out Angle Choices ");
        const char* lines[] = {"(1) Turned angles right.",     "(2) Turned angles left.",
                               "(3) Deflection angles right.", "(4) Deflection angles left.",
                               "(5) Direct Azimuths.",         "(6) Direct Bearings."};
        for (int i = 0; i < 6; ++i) io::text(3 + i, 24, lines[i], attr().window);
        io::text(11, 19, c_format("Type of Stake Out angle desired <%1d>: ", angle_type),
                 attr().window);
        int value = menu_answer(11, 56, angle_type);
        if (value >= 1 && value <= 6) {
            angle_type = value;
            return;
        }
    }
}

// ---- report pieces ---------------------------------------------------------------------

header_point header_of(const stake_node& n) {
    coord survey;
    transform_back(survey, n.xy, settings.info.drawing_base, settings.info.survey_base,
                   settings.info.rotation);
    return {centred(n.name, 10), centred(n.description, 20), centred(n.elevation_text, 12), survey};
}

// The same header record, coordinates left in drawing units (for the curve staking, which
// feeds it back into a list).
struct drawing_point {
    header_point header;
    coord xy;
};

drawing_point drawing_point_of(const stake_node& n) {
    drawing_point p;
    p.header = {centred(n.name, 10), centred(n.description, 20), centred(n.elevation_text, 12),
                n.xy};
    p.xy = n.xy;
    return p;
}

report_kind current_kind() {
    report_kind k;
    k.stake_option = stake_option;
    k.within_radius = within_radius;
    k.stake_radius = stake_radius;
    k.offset_layout = offset_layout();
    k.angle_type = angle_type;
    return k;
}

void date_line() {
    dwgname = upper_case(dwgname);
    std::string text = date_line_text(dwgname, platform::local_now());
    to_file(text);
    to_printer(text);
}

// A report line as the window shows it: lines that grew past their columns (long
// distance texts, dual units, huge numbers) are cut at the window's right border, so that
// the frame stays whole; file and printer get them whole.
std::string_view on_screen(const std::string& line) {
    return std::string_view(line).substr(0, kWindowWidth);
}

void report_header(const header_point& occupied, const header_point* backsight) {
    header_lines h = report_header_lines(current_kind(), occupied, backsight, settings.coprec);
    io::clear(1, 1, 23, 79, attr().text);
    if (!date_line_done) {
        date_line();
        date_line_done = true;
    }
    if (output.SCRN == 1) {
        int row = 1;
        io::text(row++, 1, on_screen(h.title), attr().window);
        io::text(row++, 1, on_screen(h.occupied1), attr().window);
        io::text(row++, 1, on_screen(h.occupied2), attr().window);
        if (!h.backsight1.empty()) {
            io::text(row++, 1, on_screen(h.backsight1), attr().window);
            io::text(row++, 1, on_screen(h.backsight2), attr().window);
        }
        io::text(row++, 1, h.heading, attr().window);
        io::hline(row, 0, 0xC3, 0xC4, 0xB4, attr().window, 80);
        report_row = row + 1;
    }
    std::string text = header_file_text(h);
    to_file(text);
    to_printer(text);
}

// One entry: shown, written and printed, then the row advanced and the screen paged.
void report_entry(const entry_texts& e, int& row) {
    platform::poll_break();
    std::string line1 = entry_line1(e, offset_layout(), settings.coprec);
    std::string line2 = entry_line2(e, settings.coprec);
    if (output.SCRN == 1) {
        io::text(row, 1, on_screen(line1), attr().text);
        io::text(row + 1, 1, on_screen(line2), attr().text);
    }
    if (output.FILE == 1 && output.report_file) {
        std::FILE* f = output.report_file;
        std::fputc('\n', f);
        std::fwrite(line1.data(), 1, line1.size(), f);
        std::fputc('\n', f);
        std::fwrite(line2.data(), 1, line2.size(), f);
        std::fputc('\n', f);
    }
    if (io::printer_on()) to_printer("\n" + line1 + "\n" + line2 + "\n");
    row += 3;
    if (output.SCRN == 1 && row > 21) {
        io::text(23, 5, "Press any key to view more ...", attr().message);
        io::key();
        io::clear(report_row, 1, 23, 79, attr().text);
        row = report_row;
    }
}

struct station {
    coord xy;
    double ref_turn = 0.0;
    double ref_deflect = 0.0;
};

entry_texts angle_entry(const station& at, const coord& xy, std::string_view name,
                        std::string_view description, std::string_view elevation, double distance) {
    entry_texts e;
    e.name = centred(name, 10);
    e.column1 = stake_angle_text(angle_type, at.ref_turn, at.ref_deflect, at.xy, xy, settings);
    e.column2 = distance_text(distance, settings);
    e.survey = to_survey(xy);
    e.description = centred(description, 20);
    e.elevation_text = centred(elevation, 12);
    return e;
}

void set_references(station& at, const coord& backsight) {
    at.ref_turn = inverse_azimuth(at.xy, backsight);
    at.ref_deflect = inverse_azimuth(backsight, at.xy);
}

// ---- the reports -----------------------------------------------------------------------

void radial_report(stake_list& list) {
    stake_node* first = list.first();
    if (!first || !first->found) {
        io::message(c_format("Occupied point <%s>, not found.", first ? first->name.c_str() : ""),
                    1);
        point_list_free(list);
        return;
    }
    station at;
    at.xy = first->xy;
    header_point occupied = header_of(*first);
    point_list_remove(list, first);
    header_point backsight;
    bool has_backsight = false;
    // With offsets the P.I. is the backsight; a half circle has none.
    bool wants_backsight = offset_layout() ? !curve_without_pi : needs_backsight(angle_type);
    if (wants_backsight) {
        stake_node* back = list.first();
        if (!back || !back->found) {
            io::message(c_format("Backsight point <%s>, not found.",
                                 back ? up_to_blank(back->name).c_str() : ""),
                        1);
            point_list_free(list);
            return;
        }
        backsight = header_of(*back);
        set_references(at, back->xy);
        has_backsight = true;
        point_list_remove(list, back);
    }
    report_header(occupied, has_backsight ? &backsight : nullptr);
    int row = report_row;
    while (stake_node* n = list.first()) {
        if (n->found) {
            entry_texts e;
            if (offset_layout()) {
                e.name = centred(n->name, 10);
                e.column1 = distance_text(n->extra1, settings);
                e.column2 = distance_text(n->extra2, settings);
                e.survey = to_survey(n->xy);
                e.description = centred(n->description, 20);
                e.elevation_text = centred(n->elevation_text, 12);
            } else {
                e = angle_entry(at, n->xy, n->name, n->description, n->elevation_text,
                                inverse_distance(at.xy, n->xy));
            }
            report_entry(e, row);
        }
        point_list_remove(list, n);
    }
}

// The occupied point and, for angle types 1 to 4, the backsight of the distance-limited
// and consecutive reports; false (list freed, message shown) when one is missing.
bool take_station(stake_list& list, station& at, header_point& occupied, header_point& backsight,
                  bool& has_backsight) {
    stake_node* first = list.first();
    if (!first || !first->found) {
        io::message(c_format("Occupied point <%s> not found. Cannot continue.",
                             first ? first->name.c_str() : ""),
                    1);
        point_list_free(list);
        return false;
    }
    at.xy = first->xy;
    occupied = header_of(*first);
    point_list_remove(list, first);
    has_backsight = false;
    if (needs_backsight(angle_type)) {
        stake_node* back = list.first();
        if (!back || !back->found) {
            io::message(c_format("Backsight point <%s> not found. Cannot continue.",
                                 back ? up_to_blank(back->name).c_str() : ""),
                        1);
            point_list_free(list);
            return false;
        }
        backsight = header_of(*back);
        set_references(at, back->xy);
        has_backsight = true;
        point_list_remove(list, back);
    }
    return true;
}

void radius_report(stake_list& list) {
    station at;
    header_point occupied, backsight;
    bool has_backsight = false;
    if (!take_station(list, at, occupied, backsight, has_backsight)) return;
    report_header(occupied, has_backsight ? &backsight : nullptr);
    int row = report_row;
    points_reader->rewind();
    std::string line;
    while (points_reader->next_line(line)) {
        platform::poll_break();
        // The fields of the line as parse_point_line takes them, the coordinates first: a
        // point beyond the radius needs no more of its line.
        coord xy{platform::leading_double(column_of(line, 50, 24)),
                 platform::leading_double(column_of(line, 74, 24))};
        double d = inverse_distance(at.xy, xy);
        if (d > stake_radius) continue;
        std::string_view number = column_of(line, 28, 10);
        if (centred(number, 10) == occupied.number) continue;
        report_entry(
            angle_entry(at, xy, number, column_of(line, 8, 20), column_of(line, 38, 12), d), row);
    }
}

void consecutive_report(stake_list& list) {
    station at;
    header_point occupied, backsight;
    bool has_backsight = false;
    if (!take_station(list, at, occupied, backsight, has_backsight)) return;
    ask_stake_numbers(list);
    lookup_points(list);
    report_header(occupied, has_backsight ? &backsight : nullptr);
    int row = report_row;
    while (stake_node* n = list.first()) {
        if (n->found) {
            report_entry(angle_entry(at, n->xy, n->name, n->description, n->elevation_text,
                                     inverse_distance(at.xy, n->xy)),
                         row);
            coord previous = at.xy;
            at.xy = n->xy;
            if (needs_backsight(angle_type)) set_references(at, previous);
        }
        point_list_remove(list, n);
    }
}

// ---- curve staking ---------------------------------------------------------------------

double ask_number(int row, const char* prompt, int col) {
    io::clear(row, 1, row, 79, attr().window);
    io::text(row, 1, prompt, attr().window);
    return platform::leading_double(io::field(row, col, 10, attr().title));
}

bool station_in_range(double s) { return s >= -kMaxStation && s <= kMaxStation; }

const char* const kStationTooLarge =
    "Stations must lie between -1000000000 and 1000000000.  Re-enter it.";

// A curve point appended under its station text and filled.
void add_curve_point(stake_list& list, const coord& pc, const curve_elements& c, const coord& p,
                     double station_value, const char* description, const char* elevation) {
    point_rec rec;
    rec.number = station_text(station_value, settings.info.station_interval, 2);
    rec.description = description;
    rec.elevation_text = elevation;
    rec.xy = p;
    tangent_offset t;
    if (offset_layout()) t = tangent_offset_of(pc, c, p);
    point_list_append(list, rec.number);
    stake_node* node = point_list_find(list, rec.number);
    fill_point_node(list, node, rec, t.tangent, t.offset);
}

void curve_staking(stake_list& list) {
    ask_curve_points(list);
    lookup_points(list);
    drawing_point pts[3];
    const char* const missing[] = {"The P.C. point <%s> doesn't exist. Cannot continue.",
                                   "The Radius point <%s> doesn't exist. Cannot continue.",
                                   "The P.T. point <%s> doesn't exist. Cannot continue."};
    for (int i = 0; i < 3; ++i) {
        stake_node* n = list.first();
        if (!n->found) {
            io::message(c_format(missing[i], up_to_blank(n->name).c_str()), 1);
            point_list_free(list);
            return;
        }
        pts[i] = drawing_point_of(*n);
        point_list_remove(list, n);
    }
    const coord pc = pts[0].xy, rp = pts[1].xy, pt = pts[2].xy;
    curve_elements c;
    curve_check check = compute_curve(pc, rp, pt, c);
    if (check == curve_check::zero_radius) {
        io::message("Radius can not be zero.", 1);
        return;
    }
    if (check == curve_check::zero_angle) {
        io::message("Included angle can not be zero.", 1);
        return;
    }
    curve_without_pi = !c.has_pi;
    if (offset_layout()) {
        point_rec pc_rec;
        pc_rec.number = pts[0].header.number;
        pc_rec.description = pts[0].header.description;
        pc_rec.elevation_text = pts[0].header.elevation_text;
        pc_rec.xy = pc;
        point_list_append(list, pc_rec.number);
        fill_point_node(list, list.last(), pc_rec, pc.x, pc.y);
        if (c.has_pi) {
            point_rec pi_rec;
            pi_rec.number = "P.I.      ";
            pi_rec.description = ".                   ";
            pi_rec.elevation_text = ".           ";
            pi_rec.xy = c.pi;
            point_list_append(list, pi_rec.number);
            fill_point_node(list, list.last(), pi_rec, c.pi.x, c.pi.y);
        }
    }
    double pc_station;
    for (;;) {
        pc_station = ask_number(8, "Station of the P.C.: ", 22);
        if (station_in_range(pc_station)) break;
        io::message(kStationTooLarge, 1);
    }
    const double pt_station = pc_station + c.length;
    double increment;
    for (;;) {
        increment = ask_number(10, "Station incrememt: ", 20);
        if (!(increment > 0)) continue;
        if (full_station_count(pc_station, increment, c.length) <= kMaxFullStations) break;
        io::message(c_format("Increment too small: more than %.0f stations on this curve.",
                             kMaxFullStations),
                    1);
    }
    double d = first_full_station_distance(pc_station, increment);
    double phi = c.clockwise ? c.a_pc - d / c.radius : c.a_pc + d / c.radius;
    if (!offset_layout()) {
        io::clear(2, 1, 23, 79, attr().window);
        ask_station_points(list);
    }
    const double step = increment / c.radius;
    for (double made = 0; d <= c.length && made <= kMaxFullStations; ++made) {
        platform::poll_break();
        coord p;
        polar_point(p, rp, phi, c.radius);
        add_curve_point(list, pc, c, p, pc_station + d, "CURVE STAKE         ", ".           ");
        d += increment;
        phi = c.clockwise ? phi - step : phi + step;
    }
    for (;;) {
        double s = ask_number(12, "Additional station: ", 21);
        if (s == 0) break;
        if (!(s > pc_station && s < pt_station)) {
            io::message("Additional station must be between starting and ending station.", 1);
            continue;
        }
        add_curve_point(list, pc, c, point_on_arc(rp, c, s - pc_station), s, "CURVE STAKE         ",
                        ".          ");
    }
    add_curve_point(list, pc, c, pt, pt_station, "CURVE STAKE  P.T.   ", ".           ");
    lookup_points(list);
    radial_report(list);
    curve_without_pi = false;
}

// ---- start and end ---------------------------------------------------------------------

[[noreturn]] void refuse_drawing_name(const char* why) {
    std::printf("\nThe drawing name <%s> %s\n", dwgname.c_str(), why);
    end_run(kStatusDone);
}

void ask_for_report_file() {
    std::string name = ask_report_file_name(attr().input);
    if (open_report_file(name)) std::setvbuf(output.report_file, nullptr, _IOFBF, 1 << 16);
}

[[noreturn]] void end_session() {
    close_report_file();
    io::finish_printer();
    end_run(kStatusDone, true);
}

}  // namespace

void run_stakeout(int argc, char** argv) {
    require_arguments(argc, argv, 7, kUsage, kStatusDone);
    arm_abort_handler();
    report_angles = 1;
    dwgname = argv[1];
    if (!platform::is_plain_file_name(dwgname)) refuse_drawing_name("is not a plain file name.");
    if (dwgname.size() > kMaxDrawingName)
        refuse_drawing_name(c_format("is longer than %zu characters.", kMaxDrawingName).c_str());
    settings.auprec = platform::leading_int(argv[2]);
    settings.luprec = clamp_decimals(platform::leading_integer(argv[3]));
    settings.coprec = clamp_decimals(platform::leading_integer(argv[4]));
    output.SCRN = platform::leading_int16(argv[5]);
    output.PRN = platform::leading_int16(argv[6]);
    output.FILE = platform::leading_int16(argv[7]);

    io::open_window(c_format(" Stakeout Window    Drawing: %s ", dwgname.c_str()));
    std::string points_path = points_file_name(dwgname);
    if (output.FILE == 1) ask_for_report_file();
    if (output.PRN == 1) check_printer();
    if (!read_base_info_window(settings.info)) end_run(kStatusDone);
    points_file = platform::open_for_reading(points_path);
    if (!points_file) {
        io::message(c_format("Points file <%s> not found for.", points_path.c_str()), 1);
        end_run(kStatusDone);
    }
    to_survey = survey_transform(settings.info.drawing_base, settings.info.survey_base,
                                 settings.info.rotation);
    platform::text_reader reader(points_file.get());
    points_reader = &reader;

    stake_list list;
    for (;;) {
        options_menu();
        if (stake_option == 4) break;
        angle_menu();
        switch (stake_option) {
            case 1:
                io::clear(1, 1, 23, 79, attr().window);
                ask_station_points(list);
                if (within_radius) {
                    lookup_points(list);
                    radius_report(list);
                } else {
                    ask_stake_numbers(list);
                    lookup_points(list);
                    radial_report(list);
                }
                break;
            case 2:
                curve_staking(list);
                break;
            default:
                io::clear(1, 1, 23, 79, attr().window);
                ask_station_points(list);
                lookup_points(list);
                consecutive_report(list);
                break;
        }
        point_list_free(list);
        io::text(23, 10, "Press any key to continue ...", attr().message);
        io::key();
        if (report_row >= 1) io::hline(report_row - 1, 0, 0xB3, ' ', 0xB3, attr().window, 80);
    }
    end_session();
}

}  // namespace cogo::stake
