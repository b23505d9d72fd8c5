#include "platform/byte_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/break_signal.h"
#include "platform/waiting_io.h"

namespace cogo::platform {
namespace {
constexpr std::size_t kChunk = 1 << 16;
}  // namespace

byte_reader::byte_reader(std::FILE* file) : file_(file), buffer_(kChunk) {}

bool byte_reader::fill() {
    if (at_end_) return false;
    // Every refill is a safe point of the break; a wait for a FIFO's bytes ends with it.
    poll_break();
    ssize_t n;
    do {
        n = read_waiting(fileno(file_), buffer_.data(), buffer_.size());
    } while (n < 0 && errno == EINTR);
    if (n <= 0) {
        at_end_ = true;
        failed_ = n < 0;
        return false;
    }
    pos_ = 0;
    end_ = static_cast<std::size_t>(n);
    return true;
}

std::string_view byte_reader::next_chunk() {
    if (pos_ == end_ && !fill()) return {};
    std::string_view chunk(buffer_.data() + pos_, end_ - pos_);
    pos_ = end_;
    return chunk;
}

std::size_t byte_reader::read(void* out, std::size_t size) {
    char* to = static_cast<char*>(out);
    std::size_t copied = 0;
    while (copied < size) {
        if (pos_ == end_ && !fill()) break;
        std::size_t take = std::min(size - copied, end_ - pos_);
        std::memcpy(to + copied, buffer_.data() + pos_, take);
        pos_ += take;
        copied += take;
    }
    return copied;
}

void byte_reader::rewind() {
    std::rewind(file_);
    pos_ = end_ = 0;
    at_end_ = false;
    failed_ = false;
}

}  // namespace cogo::platform
