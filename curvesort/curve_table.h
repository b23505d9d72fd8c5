// The curve table: rows of eight 30-character fields in fixed columns, rewritten with
// every field stripped of its trailing blanks and set between "@" marks, either in file
// order or sorted by the number in the curve field or in the lot field.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cogo::curvesort {

inline constexpr std::size_t kFieldWidth = 30;
inline constexpr std::size_t kFieldCount = 8;
// A row is read with a line buffer of this size: at most 249 characters at a time.
inline constexpr std::size_t kLineBuffer = 250;

inline constexpr std::size_t kLotField = 0;
inline constexpr std::size_t kCurveField = 1;

using curve_fields = std::array<std::string_view, kFieldCount>;

// The eight fields of a line (without its line end). A field that lies wholly or partly
// past the end of a short line is taken as far as the line goes (possibly empty).
curve_fields split_fields(std::string_view line);

// The number formed by the first run of decimal digits of a field (0 without digits).
// Held exactly: a field of 30 characters has at most 30 digits, kept as the upper and the
// lower 15 of them, so that comparing (high, low) compares the numbers.
struct curve_key_value {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    auto operator<=>(const curve_key_value&) const = default;
};

curve_key_value curve_key(std::string_view field);

// The output line of a row: "@f1@@@f2@@@...@@@f8@\n", fields stripped of trailing blanks.
void append_curve_row(std::string& out, const curve_fields& row);

enum class sort_choice { none, by_curve, by_lot };

// Only the first character of the answer counts: C or c, L or l; anything else (the empty
// answer included) copies the table unsorted.
sort_choice choice_for_answer(std::string_view answer);

// The rows of a sorting run, held until the end of the table. Each row is kept as its
// finished output line; write() puts them out ascending by key, rows with equal keys in
// the order they were added (the in-order walk of a search tree in which an equal key
// goes to the not-lower side). Throws std::bad_alloc when memory runs out.
class sorted_table {
  public:
    explicit sorted_table(std::size_t key_field) : key_field_(key_field) {}

    // Room for the output lines of a table of about `bytes` bytes, taken before the rows
    // come: the text then never moves. Memory that is reserved and not used stays untouched;
    // room that cannot be had is not taken (the text grows as it must).
    void reserve(std::uint64_t bytes);
    void add(const curve_fields& row);
    std::size_t size() const { return entries_.size(); }

    // The rows in sorted order, as indexes in the order they were added.
    std::vector<std::size_t> order();

    // Sorts and hands every row's output line to `out`, in order.
    template <class Sink>
    void write(Sink out) {
        sort();
        // The lines are read in key order from all over the text: the one a few rows ahead
        // is fetched while this one is copied.
        constexpr std::size_t kAhead = 8;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (i + kAhead < entries_.size())
                __builtin_prefetch(text_.data() + entries_[i + kAhead].offset);
            const entry& e = entries_[i];
            out(std::string_view(text_).substr(e.offset, e.length));
        }
    }

  private:
    struct entry {
        curve_key_value key;
        std::size_t offset;    // of the output line in text_
        std::uint32_t length;  // at most a 249-character row with its marks
    };
    void sort();

    std::size_t key_field_;
    std::string text_;
    std::vector<entry> entries_;
    bool sorted_ = false;
};

}  // namespace cogo::curvesort
