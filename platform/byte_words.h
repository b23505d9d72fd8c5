// Whether any byte of a text is of a kind, found eight bytes at a time: the short fields of
// the survey files are looked at in a word or two instead of a loop a byte. A word is only
// ever loaded from within the text: the last one overlaps the one before it, and a text of
// less than eight bytes is loaded in overlapping pieces, so that some of its bytes stand in
// the word twice, which changes nothing for a question of whether any byte is of a kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace cogo::platform {

inline constexpr std::uint64_t kByteOnes = 0x0101010101010101ull;
inline constexpr std::uint64_t kByteHighs = 0x8080808080808080ull;

// The kinds of bytes: each gives the high bit of every byte of the word that is of the kind,
// and no other bit. No carry crosses from one byte to the next.
constexpr std::uint64_t zero_bytes(std::uint64_t word) {
    constexpr std::uint64_t kLows = ~kByteHighs;
    return ~(((word & kLows) + kLows) | word | kLows);
}
constexpr std::uint64_t bytes_equal_to(std::uint64_t word, char c) {
    return zero_bytes(word ^ (kByteOnes * static_cast<unsigned char>(c)));
}
// Bytes below 20h or above 7Eh: control codes, DEL and all that is no ASCII.
constexpr std::uint64_t unprintable_bytes(std::uint64_t word) {
    std::uint64_t low7 = word & ~kByteHighs;
    std::uint64_t below_blank = ~(low7 + kByteOnes * 0x60);  // high bit set: low7 < 20h
    std::uint64_t del = low7 + kByteOnes;                    // high bit set: low7 = 7Fh
    return (word | below_blank | del) & kByteHighs;
}

// Whether `kind` (a function of a word, as above) finds a byte of its kind in the text.
template <class Kind>
bool any_byte_of_kind(std::string_view text, Kind kind) {
    auto load = [](const char* p, auto word) {
        std::memcpy(&word, p, sizeof word);
        return static_cast<std::uint64_t>(word);
    };
    const char* p = text.data();
    const std::size_t n = text.size();
    if (n >= 8) {
        for (std::size_t at = 0; at + 8 < n; at += 8)
            if (kind(load(p + at, std::uint64_t{}))) return true;
        return kind(load(p + n - 8, std::uint64_t{})) != 0;
    }
    if (n >= 4) return kind(load(p, std::uint32_t{}) | load(p + n - 4, std::uint32_t{}) << 32) != 0;
    if (n == 0) return false;
    // The first byte in every place but two, which hold the middle and the last.
    auto byte = [p](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])}; };
    std::uint64_t word =
        (byte(0) * kByteOnes & ~std::uint64_t{0xFFFF00}) | byte(n / 2) << 8 | byte(n - 1) << 16;
    return kind(word) != 0;
}

}  // namespace cogo::platform
