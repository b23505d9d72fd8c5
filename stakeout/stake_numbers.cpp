#include "stakeout/stake_numbers.h"

#include "common/words.h"
#include "machine/numbers.h"

namespace cogo::stake {

namespace {

bool separates(char c) { return c == ',' || c == ' '; }

}  // namespace

std::vector<std::string_view> answer_items(std::string_view answer) {
    return words_between(answer, separates);
}

std::string_view first_item(std::string_view answer) {
    std::vector<std::string_view> items = answer_items(answer);
    return items.empty() ? std::string_view{} : items.front();
}

bool expand_stake_numbers(std::string_view answer, std::vector<std::string>& names) {
    names.clear();
    for (std::string_view item : answer_items(answer)) {
        std::size_t dash = item.find('-');
        if (dash == std::string_view::npos || dash == 0) {
            if (names.size() >= kMaxStakeNames) {
                names.clear();
                return false;
            }
            names.emplace_back(item);
            continue;
        }
        long long first = machine::leading_int(item.substr(0, dash));
        long long last = machine::leading_int(item.substr(dash));
        if (last < 0) last = -last;
        if (first > last) continue;
        // Counted before any name is made, so that no range can exhaust the memory.
        if (static_cast<unsigned long long>(last - first) >= kMaxStakeNames - names.size()) {
            names.clear();
            return false;
        }
        for (long long n = first; n <= last; ++n) names.push_back(std::to_string(n));
    }
    return true;
}

}  // namespace cogo::stake
