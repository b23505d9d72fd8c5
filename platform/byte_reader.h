// A file read as chunks of bytes, for a format whose records are not lines of a bounded
// length (a quoted CSV field may hold line ends): the reader of the format keeps what it
// needs of each chunk, so memory stays bounded by the chunk and that reader's own limits.
#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

namespace cogo::platform {

class byte_reader {
  public:
    // Does not take ownership of `file`, which must not have been read through stdio.
    explicit byte_reader(std::FILE* file);

    // The next bytes, valid until the next call; empty at the end of the file or after an
    // error. Every read is a safe point of the break, and a wait for a FIFO's bytes ends
    // with a break.
    std::string_view next_chunk();

    // Whether a read failed (an I/O error, not the end of the file).
    bool failed() const { return failed_; }

  private:
    std::FILE* file_;
    std::vector<char> buffer_;
    bool failed_ = false;
};

}  // namespace cogo::platform
