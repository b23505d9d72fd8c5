#include "curvesort/curve_table.h"

#include <algorithm>

namespace cogo::curvesort {

curve_fields split_fields(std::string_view line) {
    curve_fields fields{};
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        std::size_t start = i * kFieldWidth;
        if (start < line.size()) fields[i] = line.substr(start, kFieldWidth);
    }
    return fields;
}

std::string_view strip_trailing_blanks(std::string_view field) {
    std::size_t end = field.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : field.substr(0, end + 1);
}

curve_key_value curve_key(std::string_view field) {
    auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t first = 0;
    while (first < field.size() && !is_digit(field[first])) ++first;
    std::size_t last = first;
    while (last < field.size() && is_digit(field[last])) ++last;

    // The digits more than 15 places from the right go to `high`, the rest to `low`.
    curve_key_value key;
    std::size_t run = last - first;
    for (std::size_t i = first; i < last; ++i) {
        std::uint64_t digit = static_cast<std::uint64_t>(field[i] - '0');
        std::size_t place = run - 1 - (i - first);
        if (place >= 15) {
            key.high = key.high * 10 + digit;
        } else {
            key.low = key.low * 10 + digit;
        }
    }
    return key;
}

void append_curve_row(std::string& out, const curve_fields& row) {
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        out += i == 0 ? "@" : "@@@";
        out += strip_trailing_blanks(row[i]);
    }
    out += "@\n";
}

sort_choice choice_for_answer(std::string_view answer) {
    if (answer.empty()) return sort_choice::none;
    switch (answer.front()) {
        case 'C':
        case 'c':
            return sort_choice::by_curve;
        case 'L':
        case 'l':
            return sort_choice::by_lot;
        default:
            return sort_choice::none;
    }
}

void sorted_table::add(const curve_fields& row) {
    entry e;
    e.key = curve_key(row[key_field_]);
    e.offset = text_.size();
    e.sequence = entries_.size();
    append_curve_row(text_, row);
    e.length = text_.size() - e.offset;
    entries_.push_back(e);
    sorted_ = false;
}

void sorted_table::sort() {
    if (sorted_) return;
    // A stable sort by key yields exactly the in-order walk of the unbalanced tree (equal
    // keys to the not-lower side), without its depth on a table already in key order.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const entry& a, const entry& b) { return a.key < b.key; });
    sorted_ = true;
}

std::vector<std::size_t> sorted_table::order() {
    sort();
    std::vector<std::size_t> result;
    result.reserve(entries_.size());
    for (const entry& e : entries_) result.push_back(e.sequence);
    return result;
}

}  // namespace cogo::curvesort
