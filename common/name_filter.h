// A quick "certainly not" for the names of a list: one bit per hash of a name. Looking a
// line's key up in a list of thousands of names costs a hash table's divisions and cache
// misses; most keys of a large points file name nothing, and this says so with one hash
// and one bit. A name once added keeps its bit until the filter is reset: a removed name
// only costs the full lookup that finds nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace cogo {

class name_filter {
  public:
    name_filter() { reset(0); }

    void add(std::string_view name) {
        std::uint64_t h = hash(name);
        bits_[h >> shift_ >> 6] |= std::uint64_t{1} << (h >> shift_ & 63);
        ++names_;
    }
    bool may_contain(std::string_view name) const {
        std::uint64_t h = hash(name);
        return (bits_[h >> shift_ >> 6] >> (h >> shift_ & 63) & 1) != 0;
    }
    // More than one name per 8 bits makes false answers of "maybe" common: time to grow.
    bool crowded() const { return names_ * 8 > bits_.size() * 64; }
    // Empty, with room for `names` names at one per 16 bits (at least 1,024 bits).
    void reset(std::size_t names);

    // A 64-bit hash of a name, eight bytes at a time; the filter takes its top bits.
    static std::uint64_t hash(std::string_view name);

  private:
    std::vector<std::uint64_t> bits_;
    int shift_ = 0;  // 64 less the number of bits that index the filter
    std::size_t names_ = 0;
};

}  // namespace cogo
