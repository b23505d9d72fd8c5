// The kinds of bytes found a word at a time must be what a byte-by-byte look finds: every
// byte value at every place of texts of 0 to 17 bytes (one word, less, more, the overlapping
// last word), and every pair of neighbouring bytes, where a carry from one byte into the
// next would show.
#include "platform/byte_words.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace cogo::platform {
namespace {

struct kind_case {
    const char* name;
    std::uint64_t (*of_word)(std::uint64_t);
    bool (*of_byte)(unsigned char);
};

const kind_case kKinds[] = {
    {"zero", [](std::uint64_t w) { return zero_bytes(w); }, [](unsigned char c) { return c == 0; }},
    {"comma", [](std::uint64_t w) { return bytes_equal_to(w, ','); },
     [](unsigned char c) { return c == ','; }},
    {"byte FFh", [](std::uint64_t w) { return bytes_equal_to(w, '\xFF'); },
     [](unsigned char c) { return c == 0xFF; }},
    {"unprintable", [](std::uint64_t w) { return unprintable_bytes(w); },
     [](unsigned char c) { return c < 0x20 || c > 0x7E; }},
};

bool any_by_bytes(std::string_view text, const kind_case& kind) {
    for (char c : text)
        if (kind.of_byte(static_cast<unsigned char>(c))) return true;
    return false;
}

TEST(ByteWords, EveryByteAtEveryPlace) {
    for (const kind_case& kind : kKinds) {
        for (char filler : {'A', ','}) {
            for (std::size_t length = 0; length <= 17; ++length) {
                std::string text(length, filler);
                ASSERT_EQ(any_byte_of_kind(text, kind.of_word), any_by_bytes(text, kind))
                    << kind.name << ", " << length << " of " << filler;
                for (std::size_t place = 0; place < length; ++place) {
                    for (int byte = 0; byte < 256; ++byte) {
                        text.assign(length, filler);
                        text[place] = static_cast<char>(byte);
                        ASSERT_EQ(any_byte_of_kind(text, kind.of_word), any_by_bytes(text, kind))
                            << kind.name << ": byte " << byte << " at " << place << " of " << length
                            << " in " << filler;
                    }
                }
            }
        }
    }
}

TEST(ByteWords, EveryPairOfNeighbours) {
    for (const kind_case& kind : kKinds) {
        for (std::size_t length : {2, 3, 5, 8, 9}) {
            for (std::size_t place = 0; place + 1 < length; ++place) {
                for (int first = 0; first < 256; ++first) {
                    for (int second = 0; second < 256; ++second) {
                        std::string text(length, 'A');
                        text[place] = static_cast<char>(first);
                        text[place + 1] = static_cast<char>(second);
                        ASSERT_EQ(any_byte_of_kind(text, kind.of_word), any_by_bytes(text, kind))
                            << kind.name << ": bytes " << first << ", " << second << " at " << place
                            << " of " << length;
                    }
                }
            }
        }
    }
}

// The word of each byte of a text looked at on its own: the high bit of exactly the bytes
// of the kind, so that the bits may be counted or combined.
TEST(ByteWords, TheHighBitOfEachByteOfTheKindAndNoOther) {
    for (const kind_case& kind : kKinds) {
        for (int first = 0; first < 256; ++first) {
            for (int second = 0; second < 256; ++second) {
                std::uint64_t word = 0x4141414141414141ull;  // "AAAAAAAA"
                word = (word & ~0xFFFF000000ull) | std::uint64_t(first) << 24 |
                       std::uint64_t(second) << 32;
                std::uint64_t expected = 0;
                for (int i = 0; i < 8; ++i)
                    if (kind.of_byte(static_cast<unsigned char>(word >> (8 * i))))
                        expected |= std::uint64_t{0x80} << (8 * i);
                ASSERT_EQ(kind.of_word(word), expected)
                    << kind.name << ": bytes " << first << ", " << second;
            }
        }
    }
}

}  // namespace
}  // namespace cogo::platform
