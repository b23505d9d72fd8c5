#include "sheet/read_inputs.h"

#include <cstdio>

#include "common/angle_text.h"
#include "common/dxb_file.h"
#include "common/frame.h"
#include "common/lot_file.h"
#include "common/points_file.h"
#include "machine/numbers.h"
#include "platform/file_system.h"
#include "platform/text_file.h"
#include "sheet/entity_files.h"

namespace cogo::sheet {
namespace {

// A lot of more corners than this is no lot but damage, which would only fill the memory.
constexpr std::size_t kMostCorners = 100000;

// A file of the points directory (`on_drive`), or one named by its host path.
std::string open_one(const std::string& path, bool binary, bool named, input_file& f,
                     bool on_drive = true) {
    f.path = path;
    f.host = on_drive ? platform::resolve_host_path(path) : path;
    platform::entry_kind kind = platform::kind_of(f.host, true);
    if (kind == platform::entry_kind::missing)
        return named ? path + ": the file named is not there" : std::string();
    // Each input is read twice, once to size the sheet and once to draw it.
    if (kind != platform::entry_kind::regular)
        return path + ": not a plain file (a sheet reads each of its inputs twice)";
    f.file = on_drive ? platform::open_for_reading(path, binary)
                      : platform::open_host_for_reading(path, binary);
    return f.file ? std::string() : path + ": cannot be read";
}

// A text of a line file as the value of one DXF line: a lone CR would end it early.
std::string one_line(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\r') c = ' ';
    return out;
}

std::string trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(' ');
    return one_line(text.substr(first, last - first + 1));
}

std::string read_lots(std::FILE* file, drawing_sink& sink, drawing_knowledge* known) {
    lot_file records(file);
    lot_head head;
    lot_item lot;
    vertex corner;
    while (!records.at_end() && read_lot_head(records, head)) {
        lot.name = one_line(head.name);
        lot.corners.assign(1, head.first);
        while (read_next_corner(records, corner)) {
            if (lot.corners.size() == kMostCorners)
                return "the lot " + lot.name + " has more than " + std::to_string(kMostCorners) +
                       " corners";
            lot.corners.push_back(corner);
        }
        if (lot.corners.size() < 2) continue;
        if (known) known->add_lot_arcs(lot);
        sink.lot(lot);
    }
    return {};
}

std::string read_chain(std::FILE* file, drawing_sink& sink) {
    dxb_reader reader(file);
    dxb_record r;
    while (reader.next(r)) {
        if (r.type == dxb_record::kind::arc)
            sink.arc({r.center, r.radius, r.start_degrees, r.end_degrees});
        else
            sink.line({r.from, r.to});
    }
    return reader.error();
}

// The sides of the label list, "L x1 y1 x2 y2" and "C cx cy r a1 a2" (radians), read as
// segnote reads them: a field that is missing or no number is 0; other lines are comments.
void read_sides(std::FILE* file, drawing_sink& sink) {
    platform::text_reader reader(file, 150, platform::text_reader::overlong::cut);
    std::string_view line;
    double f[5];
    while (reader.next_line(line)) {
        if (line.empty() || (line[0] != 'L' && line[0] != 'C')) continue;
        std::size_t at = line.find(' ');
        for (double& v : f) {
            at = line.find_first_not_of(' ', at);
            v = at == line.npos ? 0.0 : machine::leading_double(line.substr(at));
            at = at == line.npos ? at : line.find(' ', at);
        }
        if (line[0] == 'L')
            sink.line({{f[0], f[1]}, {f[2], f[3]}, kSideLayer});
        else
            sink.arc(
                {{f[0], f[1]}, f[2], degrees_by_ratio(f[3]), degrees_by_ratio(f[4]), kSideLayer});
    }
}

// The lots of the curve table's rows: the curve tag (columns 30-59) and the lot (0-29),
// each without its blanks.
void read_curve_lots(std::FILE* file, drawing_knowledge& known) {
    platform::text_reader reader(file, 250, platform::text_reader::overlong::cut);
    std::string_view line;
    while (reader.next_line(line)) {
        std::string tag = trimmed(line.size() > 30 ? line.substr(30, 30) : std::string_view());
        std::string lot = trimmed(line.substr(0, 30));
        if (!tag.empty() && !lot.empty()) known.curve_lots.emplace(tag, lot);
    }
}

// The points of a points file: a line without a number holds no point to show. A line is
// its first 149 characters, as the programs read it; the rest of a longer one is skipped.
void read_points(std::FILE* file, drawing_sink& sink, drawing_knowledge* known) {
    platform::text_reader reader(file, 150, platform::text_reader::overlong::cut);
    std::string_view line;
    point_rec rec;
    point_item point;
    while (reader.next_line(line)) {
        std::string_view key = lookup_key(point_number_field(line));
        if (key.empty()) continue;
        parse_point_line(line, rec);
        point.at = rec.xy;
        point.number = one_line(key);
        point.elevation = trimmed(rec.elevation_text);
        point.description = trimmed(rec.description);
        if (known) known->points[point.number] = point.at;
        sink.point(point);
    }
}

}  // namespace

std::string open_inputs(std::string_view dwgname, std::string_view dxb_name, drawing_inputs& in) {
    const std::string dir(kPointsDirectory);
    std::string error = open_one(dir + "zprlbls.dxf", false, false, in.labels);
    if (error.empty()) error = open_one(dir + "zprpnts.dxf", false, false, in.blocks);
    if (error.empty() && !dxb_name.empty()) {
        if (platform::is_plain_file_name(dxb_name))
            error = open_one(build_name(dir, dxb_name), true, true, in.dxb);
        else
            error = open_one(std::string(dxb_name), true, true, in.dxb, false);
    }
    if (error.empty()) error = open_one(lot_file_name(dwgname), false, false, in.lots);
    if (error.empty()) error = open_one(points_file_name(dwgname), false, false, in.points);
    if (error.empty()) error = open_one(dir + "labels.txt", false, false, in.sides);
    if (error.empty()) error = open_one("curves.txt", false, false, in.curves);
    return error;
}

std::vector<std::string> drawing_inputs::used() const {
    std::vector<std::string> files;
    for (const input_file* f : {&lots, &dxb, &points, &sides, &blocks, &labels, &curves})
        if (f->file) files.push_back(f->host);
    return files;
}

std::vector<std::string> drawing_inputs::missing() const {
    std::vector<std::string> files;
    for (const input_file* f : {&lots, &points, &sides, &blocks, &labels})
        if (!f->file) files.push_back(f->host);
    return files;
}

read_result read_drawing(drawing_inputs& in, drawing_sink& sink) {
    read_result result;
    auto from_start = [](input_file& f) {
        std::rewind(f.file.get());
        return f.file.get();
    };
    auto failed = [&](const input_file& f, const std::string& what) {
        if (!what.empty()) result.error = f.path + ": " + what;
        return !what.empty();
    };
    // The first reading learns what the checks of the second need; both check alike.
    drawing_knowledge* learn = in.read_once ? nullptr : &in.known;
    in.read_once = true;
    if (learn && in.curves.file) read_curve_lots(from_start(in.curves), *learn);
    if (in.lots.file && failed(in.lots, read_lots(from_start(in.lots), sink, learn))) return result;
    if (in.sides.file) read_sides(from_start(in.sides), sink);
    if (in.dxb.file && failed(in.dxb, read_chain(from_start(in.dxb), sink))) return result;
    if (in.points.file) read_points(from_start(in.points), sink, in.blocks.file ? learn : nullptr);
    checked_sink checked(sink, in.known, result.misplaced);
    for (input_file* f : {&in.blocks, &in.labels}) {
        if (!f->file) continue;
        entity_file_result r = read_entity_file_ahead(from_start(*f), checked);
        result.left_out += r.left_out;
        if (failed(*f, r.error)) return result;
    }
    return result;
}

}  // namespace cogo::sheet
