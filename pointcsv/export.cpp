// export: the drawing's points file as a CSV file with a header row, or on standard output.
#include <array>
#include <string>
#include <vector>

#include "common/points_file.h"
#include "platform/console_output.h"
#include "platform/cp437.h"
#include "platform/text_file.h"
#include "pointcsv/commands.h"
#include "pointcsv/csv_writer.h"
#include "pointcsv/messages.h"
#include "pointcsv/point_row.h"

namespace cogo::pointcsv {
namespace {

// The points file is read as the programs read it: a line's first 149 characters, which
// hold every field; the rest of a longer line is in no field and is skipped unread.
constexpr std::size_t kLineBuffer = 150;
constexpr std::size_t kWriteSize = 1 << 16;

// Where the rows go: the CSV file, replaced whole, or standard output.
class csv_sink {
  public:
    explicit csv_sink(const std::string& name) : to_console_(name == "-") {
        if (!to_console_) file_ = platform::open_drive_output(name);
    }
    bool is_open() const { return to_console_ || file_.is_open(); }
    const platform::output_file& file() const { return file_; }

    void write(std::string_view bytes) {
        if (to_console_)
            platform::console_write(bytes);
        else
            file_.write(bytes);
    }
    bool commit() {
        if (!to_console_) return file_.commit();
        platform::console_flush();
        return true;
    }

  private:
    bool to_console_;
    platform::output_file file_;
};

point_texts texts_of_line(std::string_view line) {
    point_rec rec;
    parse_point_line(line, rec);
    return {std::string(trimmed(rec.number)),
            std::string(trimmed(field_of(line, kYColumns))),
            std::string(trimmed(field_of(line, kXColumns))),
            std::string(trimmed(rec.elevation_text)),
            std::string(trimmed(rec.description)),
            std::string(trimmed(rec.code))};
}

}  // namespace

int run_export(const command& c) {
    const std::string source = points_file_name(c.dwgname);
    platform::file_ptr file = open_or_tell(source, "the points file " + source, false);
    if (!file) return 1;
    platform::text_reader reader(file.get(), kLineBuffer, platform::text_reader::overlong::cut);

    // The code column is written only when some point has a code, so a first pass looks.
    std::string line;
    std::size_t line_count = 0;
    bool codes = false;
    while (reader.next_line(line)) {
        ++line_count;
        if (!trimmed(field_of(line, kCodeColumns)).empty()) codes = true;
    }
    reader.rewind();

    csv_sink sink(c.csv);
    if (!sink.is_open()) {
        tell(cannot_write(c.csv, sink.file()));
        return 1;
    }
    const bool pnezd = c.order == column_order::pnezd;
    std::string out;
    const std::array<std::string_view, 6> header = {"Point",
                                                    pnezd ? "Northing" : "Easting",
                                                    pnezd ? "Easting" : "Northing",
                                                    "Elevation",
                                                    "Description",
                                                    "Code"};
    append_csv_row(out, std::span(header).first(codes ? 6 : 5));

    number_register numbers;
    std::vector<std::string> problems;
    std::array<std::string, 6> utf8;
    std::size_t number = 0;
    while (reader.next_line(line)) {
        ++number;
        if (trimmed(line).empty()) continue;  // a blank line holds no point
        point_texts point = texts_of_line(line);
        problems.clear();
        check_point(point, problems);
        std::string taken = numbers.take(point.number, number);
        if (!taken.empty()) problems.push_back(std::move(taken));
        for (const std::string& problem : problems)
            tell_at(source, number, problem + "; import would refuse this point");

        const std::string* fields[6] = {&point.number,
                                        pnezd ? &point.northing : &point.easting,
                                        pnezd ? &point.easting : &point.northing,
                                        &point.elevation,
                                        &point.description,
                                        &point.code};
        std::array<std::string_view, 6> views;
        for (std::size_t i = 0; i < 6; ++i) {
            utf8[i].clear();
            platform::append_utf8_of_cp437(utf8[i], *fields[i]);
            views[i] = utf8[i];
        }
        append_csv_row(out, std::span(views).first(codes ? 6 : 5));
        if (out.size() >= kWriteSize) {
            sink.write(out);
            out.clear();
        }
    }
    if (number != line_count) {
        tell("the points file " + source + " changed while it was read; nothing written");
        return 1;
    }
    sink.write(out);
    if (!sink.commit()) {
        tell(cannot_write(c.csv, sink.file()));
        return 1;
    }
    return 0;
}

}  // namespace cogo::pointcsv
