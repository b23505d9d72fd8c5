// The point-number answer of chaindxb: words, ranges and curve centres.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "chaindxb/chain.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view answer(reinterpret_cast<const char*>(data), size > 99 ? 99 : size);
    cogo::chain_list list;
    cogo::parse_point_numbers(answer, list);
    // A 99-character answer can name at most a range of the whole 16-bit span per word.
    if (list.size() > 50 * 65536) __builtin_trap();
    cogo::dxb_records out;
    cogo::write_dxb(list, out);
    return 0;
}
