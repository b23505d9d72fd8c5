// The point numbers a user types: items separated by commas and blanks, and ranges such
// as 10-15 that stand for every number from the first to the second.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cogo::stake {

// The items of an answer, left to right; runs of commas and blanks separate them.
std::vector<std::string_view> answer_items(std::string_view answer);

// The first item of an answer; empty when the answer holds none.
std::string_view first_item(std::string_view answer);

// Most names one answer may stand for; a longer list of ranges is refused.
inline constexpr std::size_t kMaxStakeNames = 100000;

// The names an answer stands for, in order: plain items as typed, a range a-b as the
// decimal integers a, a + 1, ..., b (none when a > b). An item that begins with '-' has
// no start number and is taken as a plain name. False, with `names` left empty, when the
// answer stands for more than kMaxStakeNames names.
bool expand_stake_numbers(std::string_view answer, std::vector<std::string>& names);

}  // namespace cogo::stake
