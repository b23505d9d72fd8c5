// The point numbers that the user asked for at "Range: ", as a collection of names from
// which each listed point takes one: items typed as they are ("007" stays "007") and
// spans "a-b" that stand for the decimal texts of every number from a to b ("7", never
// "07"). A span is kept as its two ends rather than as one name per number, so a span of
// a billion numbers costs no more than one of ten.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cogo::coordlist {

class range_list {
  public:
    // One name, as typed.
    void add_name(std::string_view name);
    // The decimal texts of start..end; nothing when end < start.
    void add_span(long long start, long long end);

    // No name is left.
    bool empty() const { return remaining_ == 0; }

    // Takes one name equal to `key` (byte for byte) out of the collection; false when
    // there is none (left).
    bool take(std::string_view key);

    // Whether take(key) would find a name, without taking it.
    bool wants(std::string_view key) const;

    // Names left, or UINT64_MAX for "more than can be counted".
    std::uint64_t remaining() const { return remaining_; }

  private:
    // How many spans hold the number that `key` is the decimal text of (0 if none);
    // `value` is that number.
    long long spans_covering(std::string_view key, long long& value) const;

    struct text_hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, long long, text_hash, std::equal_to<>> names_;
    std::vector<std::pair<long long, long long>> spans_;
    std::unordered_map<long long, long long> taken_from_spans_;
    std::uint64_t remaining_ = 0;
};

// Splits the typed text into items at commas and blanks (runs of them are one separator)
// and adds each item: one with a "-" is the span from the integer before its first "-"
// (0 when there is none) to the integer after it; any other item is a name.
void parse_range_text(std::string_view text, range_list& list);

}  // namespace cogo::coordlist
