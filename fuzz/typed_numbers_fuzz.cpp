// The typed point numbers and ranges of stakeout and coordlist.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "coordlist/range_list.h"
#include "stakeout/stake_numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view answer(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> names;
    if (cogo::stake::expand_stake_numbers(answer, names) && names.size() > 100000) __builtin_trap();
    cogo::coordlist::range_list ranges;
    cogo::coordlist::parse_range_text(answer, ranges);
    for (std::string_view key : {"1", "007", "-3", "99999999999999999999", ""}) ranges.take(key);
    return 0;
}
