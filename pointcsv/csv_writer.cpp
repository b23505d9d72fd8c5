#include "pointcsv/csv_writer.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/cp437.h"

namespace cogo::pointcsv {

void append_csv_field(std::string& out, std::string_view text) {
    bool plain = true;
    for (char c : text)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') plain = false;
    if (plain) {
        out.append(text);
        return;
    }
    out.push_back('"');
    for (char c : text) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

namespace {

// Whether all eight bytes stand for themselves in a CSV field of UTF-8: printable ASCII but
// the comma and the quote. Each test finds whether any byte of the word is of its kind.
bool plain_bytes(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    auto any_zero = [](std::uint64_t v) { return ((v - kOnes) & ~v & kHighs) != 0; };
    bool control = ((word - kOnes * 0x20) & ~word & kHighs) != 0;  // a byte below 20h
    bool beyond = (((word + kOnes * 1) | word) & kHighs) != 0;     // a byte above 7Eh
    return !control && !beyond && !any_zero(word ^ (kOnes * ',')) &&
           !any_zero(word ^ (kOnes * '"'));
}

// The same for one byte.
constexpr std::array<bool, 256> kPlainByte = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7F; ++c) plain[c] = c != ',' && c != '"';
    return plain;
}();

bool plain_field(std::string_view text) {
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        if (!plain_bytes(word)) return false;
    }
    for (; at < text.size(); ++at)
        if (!kPlainByte[static_cast<unsigned char>(text[at])]) return false;
    return true;
}

}  // namespace

void append_csv_field_of_cp437(std::string& out, std::string_view cp437) {
    if (plain_field(cp437)) {
        out.append(cp437);
        return;
    }
    std::string utf8;
    platform::append_utf8_of_cp437(utf8, cp437);
    append_csv_field(out, utf8);
}

void append_csv_row(std::string& out, std::span<const std::string_view> fields) {
    bool first = true;
    for (std::string_view field : fields) {
        if (!first) out.push_back(',');
        first = false;
        append_csv_field(out, field);
    }
    out.push_back('\n');
}

}  // namespace cogo::pointcsv
