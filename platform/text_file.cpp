#include "platform/text_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/break_signal.h"
#include "platform/waiting_io.h"

namespace cogo::platform {
namespace {
constexpr char kEndOfText = 0x1A;
constexpr std::size_t kChunk = 1 << 16;
}  // namespace

text_reader::text_reader(std::FILE* file, std::size_t buffer_size, overlong long_lines)
    : file_(file),
      piece_limit_(buffer_size < 2 ? 1 : buffer_size - 1),
      long_lines_(long_lines),
      may_wait_(file && descriptor_may_wait(fileno(file))),
      buffer_(kChunk) {}

bool text_reader::fill() {
    if (at_eof_) return false;
    if (pos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
    }
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    // Every refill is a safe point of the break; a wait for a FIFO's bytes ends with it.
    poll_break();
    ssize_t n;
    do {
        n = read_waiting(fileno(file_), buffer_.data() + end_, buffer_.size() - end_, may_wait_);
    } while (n < 0 && errno == EINTR);
    std::size_t got = n > 0 ? static_cast<std::size_t>(n) : 0;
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

bool text_reader::next_line(std::string_view& line) {
    // The usual line stands whole in the buffer, its LF within the piece's limit: handed
    // out where it is.
    std::size_t window = std::min(piece_limit_, end_ - pos_);
    const char* begin = buffer_.data() + pos_;
    if (window > 0) {
        if (const void* lf = std::memchr(begin, '\n', window)) {
            std::size_t length = static_cast<std::size_t>(static_cast<const char*>(lf) - begin);
            pos_ += length + 1;
            if (length > 0 && begin[length - 1] == '\r') --length;
            line = std::string_view(begin, length);
            return true;
        }
    }
    bool got = read_piece(scratch_);
    line = scratch_;
    return got;
}

bool text_reader::next_line(std::string& line) {
    std::string_view view;
    bool got = next_line(view);
    line.assign(view);
    return got;
}

bool text_reader::read_piece(std::string& line) {
    line.clear();
    // The piece ends at LF, or when the old buffer would have been full. CR LF counts as
    // the one LF it was in text mode; a lone CR is text.
    bool any = false;
    for (;;) {
        // A fill may add nothing (a Ctrl-Z right at the start of the new bytes).
        while (pos_ == end_) {
            if (!fill()) {
                met_end_ = true;
                return any;
            }
        }
        std::size_t room = piece_limit_ - line.size();
        std::size_t window = std::min(room, end_ - pos_);
        const char* begin = buffer_.data() + pos_;
        const char* lf = static_cast<const char*>(std::memchr(begin, '\n', window));
        std::size_t text_len = lf ? static_cast<std::size_t>(lf - begin) : window;
        line.append(begin, text_len);
        pos_ += text_len;
        any = true;
        if (lf) {
            ++pos_;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
        if (line.size() == piece_limit_) {
            if (long_lines_ == overlong::cut) {
                skip_rest_of_line();
                return true;
            }
            // A CR LF split by the end of the piece still ends the line here.
            if (line.back() == '\r') {
                if (pos_ == end_) fill();
                if (pos_ < end_ && buffer_[pos_] == '\n') {
                    line.pop_back();
                    ++pos_;
                }
            }
            return true;
        }
    }
}

void text_reader::skip_rest_of_line() {
    for (;;) {
        while (pos_ == end_) {
            if (!fill()) {
                met_end_ = true;
                return;
            }
        }
        const char* begin = buffer_.data() + pos_;
        const char* lf = static_cast<const char*>(std::memchr(begin, '\n', end_ - pos_));
        if (lf) {
            pos_ += static_cast<std::size_t>(lf - begin) + 1;
            return;
        }
        pos_ = end_;
    }
}

bool text_reader::rewind() {
    if (std::fseek(file_, 0, SEEK_SET) != 0) return false;
    std::clearerr(file_);
    pos_ = end_ = 0;
    at_eof_ = false;
    met_end_ = false;
    return true;
}

}  // namespace cogo::platform
