#include "platform/byte_reader.h"

#include <cerrno>

#include "platform/break_signal.h"
#include "platform/waiting_io.h"

namespace cogo::platform {

byte_reader::byte_reader(std::FILE* file) : file_(file), buffer_(1 << 16) {}

std::string_view byte_reader::next_chunk() {
    if (failed_) return {};
    poll_break();
    ssize_t n;
    do {
        n = read_waiting(fileno(file_), buffer_.data(), buffer_.size());
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        failed_ = true;
        return {};
    }
    return {buffer_.data(), static_cast<std::size_t>(n)};
}

}  // namespace cogo::platform
