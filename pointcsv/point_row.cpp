#include "pointcsv/point_row.h"

#include <functional>
#include <stdexcept>

#include "platform/blanks.h"
#include "common/name_filter.h"
#include "common/points_file.h"
#include "platform/cp437.h"
#include "platform/numbers.h"

namespace cogo::pointcsv {
namespace {

constexpr std::size_t kFewestFields = 5;
constexpr std::size_t kMostFields = 6;

struct field_slot {
    std::string point_texts::*text;
    const char* name;
};

// The CSV columns in their order.
const field_slot* slots_of(column_order order) {
    static const field_slot pnezd[kMostFields] = {
        {&point_texts::number, "point number"},     {&point_texts::northing, "northing"},
        {&point_texts::easting, "easting"},         {&point_texts::elevation, "elevation"},
        {&point_texts::description, "description"}, {&point_texts::code, "code"},
    };
    static const field_slot penzd[kMostFields] = {
        {&point_texts::number, "point number"},     {&point_texts::easting, "easting"},
        {&point_texts::northing, "northing"},       {&point_texts::elevation, "elevation"},
        {&point_texts::description, "description"}, {&point_texts::code, "code"},
    };
    return order == column_order::pnezd ? pnezd : penzd;
}

std::string hex_code(char32_t c) {
    static const char digits[] = "0123456789ABCDEF";
    // At least four digits, as characters are written.
    std::string text;
    for (int shift = 20; shift >= 0; shift -= 4)
        if (shift < 16 || (c >> shift) != 0) text += digits[(c >> shift) & 0xF];
    return "U+" + text;
}

void check_width(std::string_view text, const char* name, std::size_t width,
                 std::vector<std::string>& problems) {
    if (text.size() > width)
        problems.push_back(std::string("the ") + name + " is longer than " + std::to_string(width) +
                           " characters");
}

void check_coordinate(std::string_view text, const char* name, std::size_t width,
                      std::vector<std::string>& problems) {
    if (!platform::is_decimal_number(text))
        problems.push_back(std::string("the ") + name + " is not a finite decimal number");
    else
        check_width(text, name, width, problems);
}

// A loop of its own: find_first_of searches the set once for every character, which a
// million rows feel.
bool holds_any_of(std::string_view text, std::string_view set) {
    for (char c : text)
        if (c == set[0] || c == set[1]) return true;
    return false;
}

// A point number is the key by which the programs find the point: it must be there, fit
// its columns and be one word, for only the first word of the field is ever looked up.
std::string number_problem(std::string_view number) {
    if (number.empty()) return "the point number is empty";
    if (holds_any_of(number, " \t")) return "the point number holds a blank";
    if (number.size() > kNumberColumns.width)
        return "the point number is longer than " + std::to_string(kNumberColumns.width) +
               " characters";
    return {};
}

}  // namespace

std::string_view trimmed(std::string_view text) { return platform::without_blanks_around(text); }

bool is_header(const csv_record& record) {
    if (record.fault != csv_fault::none || record.size() < 3) return false;
    return !platform::is_decimal_number(trimmed(record.field(1))) &&
           !platform::is_decimal_number(trimmed(record.field(2)));
}

bool point_of_record(const csv_record& record, column_order order, point_texts& point,
                     std::vector<std::string>& problems) {
    std::size_t before = problems.size();
    // Cleared, not replaced: the texts keep their memory from row to row.
    for (std::string* text : {&point.number, &point.northing, &point.easting, &point.elevation,
                              &point.description, &point.code})
        text->clear();
    switch (record.fault) {
        case csv_fault::none:
            break;
        case csv_fault::too_long:
            problems.push_back("the row is longer than " + std::to_string(kMaxRowBytes) + " bytes");
            return false;
        case csv_fault::unclosed_quote:
            problems.push_back("a quoted field is not closed before the end of the file");
            return false;
        case csv_fault::text_after_quote:
            problems.push_back("a quoted field goes on after its closing quote");
            return false;
    }
    std::size_t count = record.size();
    if (count < kFewestFields || count > kMostFields) {
        problems.push_back(std::to_string(count) + (count == 1 ? " field" : " fields") +
                           ", not 5 or 6");
        return false;
    }
    const field_slot* slots = slots_of(order);
    for (std::size_t i = 0; i < count; ++i) {
        std::string_view utf8 = trimmed(record.field(i));
        std::string& text = point.*slots[i].text;
        const char* name = slots[i].name;
        if (holds_any_of(utf8, "\r\n")) {
            problems.push_back(std::string("the ") + name + " holds a line break");
            continue;
        }
        char32_t missing = 0;
        platform::cp437_result result = platform::append_cp437_of_utf8(text, utf8, &missing);
        if (result == platform::cp437_result::not_utf8)
            problems.push_back(std::string("the ") + name + " is not UTF-8 text");
        else if (result == platform::cp437_result::no_code)
            problems.push_back(std::string("the ") + name + " holds " + hex_code(missing) +
                               ", which code page 437 lacks");
        // Half a text is no text: a number cut short must not be taken for a point's.
        if (result != platform::cp437_result::done) text.clear();
    }
    if (problems.size() > before) return false;
    check_point(views_of(point), problems);
    return problems.size() == before;
}

void check_point(const point_views& point, std::vector<std::string>& problems) {
    if (std::string problem = number_problem(point.number); !problem.empty())
        problems.push_back(std::move(problem));
    check_coordinate(point.northing, "northing", kYColumns.width, problems);
    check_coordinate(point.easting, "easting", kXColumns.width, problems);
    check_width(point.elevation, "elevation", kElevationColumns.width, problems);
    check_width(point.description, "description", kDescriptionColumns.width, problems);
    check_width(point.code, "code", kCodeColumns.width, problems);
}

std::string number_register::take(std::string_view number, std::size_t line) {
    // A number that check_point refuses is no point's; it takes nothing.
    if (!number_problem(number).empty()) return {};
    if (entries_.size() >= slots_.size() / 2) grow();
    std::uint32_t hash = hash_of(number);
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        slot& s = slots_[i];
        if (s.index == 0) {
            entry e{};
            number.copy(e.text, number.size());
            e.size = static_cast<std::uint8_t>(number.size());
            e.line = line;
            entries_.push_back(e);
            s = {hash, static_cast<std::uint32_t>(entries_.size())};
            return {};
        }
        const entry& e = entries_[s.index - 1];
        if (s.hash == hash && std::string_view(e.text, e.size) == number) {
            std::string message = "point number ";
            platform::append_utf8_of_cp437(message, number);
            return message + " is already on line " + std::to_string(e.line);
        }
    }
}

void number_register::prefetch(std::string_view number) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash_of(number) & (slots_.size() - 1)]);
}

std::uint32_t number_register::hash_of(std::string_view number) {
    return static_cast<std::uint32_t>(name_filter::hash(number) >> 32);  // its best-mixed bits
}

void number_register::grow() {
    if (entries_.size() >= UINT32_MAX) throw std::length_error("too many point numbers");
    std::vector<slot> larger(slots_.empty() ? 1024 : slots_.size() * 2);
    std::size_t mask = larger.size() - 1;
    for (const slot& s : slots_) {
        if (s.index == 0) continue;
        std::size_t i = s.hash & mask;
        while (larger[i].index != 0) i = (i + 1) & mask;
        larger[i] = s;
    }
    slots_ = std::move(larger);
}

}  // namespace cogo::pointcsv
