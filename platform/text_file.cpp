#include "platform/text_file.h"

#include <algorithm>
#include <cstring>

namespace cogo::platform {
namespace {
constexpr char kEndOfText = 0x1A;
constexpr std::size_t kChunk = 1 << 16;
}  // namespace

text_reader::text_reader(std::FILE* file, std::size_t buffer_size)
    : file_(file), piece_limit_(buffer_size < 2 ? 1 : buffer_size - 1), buffer_(kChunk) {}

bool text_reader::fill() {
    if (at_eof_) return false;
    if (pos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
    }
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
    if (got == 0) {
        at_eof_ = true;
        return false;
    }
    // A Ctrl-Z ends the text: nothing after it is ever handed out.
    if (void* z = std::memchr(buffer_.data() + end_, kEndOfText, got)) {
        got = static_cast<std::size_t>(static_cast<char*>(z) - (buffer_.data() + end_));
        at_eof_ = true;
    }
    end_ += got;
    return true;
}

bool text_reader::next_line(std::string& line) {
    line.clear();
    // Count the bytes of this piece as the old buffer saw them: CR LF is one LF.
    std::size_t taken = 0;
    for (;;) {
        // A fill may add nothing (a Ctrl-Z right at the start of the new bytes).
        while (pos_ == end_) {
            if (!fill()) {
                met_end_ = true;
                return taken > 0;
            }
        }
        // Ordinary bytes, taken in one go up to a CR or LF, the end of what is buffered or
        // the end of the piece.
        std::size_t limit = std::min(end_, pos_ + (piece_limit_ - taken));
        std::size_t i = pos_;
        while (i < limit && buffer_[i] != '\n' && buffer_[i] != '\r') ++i;
        if (i > pos_) {
            line.append(buffer_.data() + pos_, i - pos_);
            taken += i - pos_;
            pos_ = i;
            if (taken == piece_limit_) return true;
            continue;
        }
        char c = buffer_[pos_];
        if (c == '\r') {
            // Look one byte ahead to fold CR LF into the line end.
            if (pos_ + 1 == end_) fill();
            if (pos_ + 1 < end_ && buffer_[pos_ + 1] == '\n') {
                pos_ += 2;
                return true;
            }
            // A CR on its own is an ordinary byte.
            line.push_back(c);
            ++pos_;
            if (++taken == piece_limit_) return true;
            continue;
        }
        ++pos_;  // the LF
        return true;
    }
}

void text_reader::rewind() {
    std::rewind(file_);
    pos_ = end_ = 0;
    at_eof_ = false;
    met_end_ = false;
}

}  // namespace cogo::platform
