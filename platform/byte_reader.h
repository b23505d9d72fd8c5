// A file read as bytes, as they stand (no line ends turned, no Ctrl-Z ending anything), for
// formats whose records are no lines of a bounded length: a quoted CSV field may hold line
// ends, a DXB file is binary. Reads go through the same waits as the text reader, so that
// a FIFO or a break behaves as for every other input, and memory stays at one buffer
// whatever the file's size.
#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

namespace cogo::platform {

class byte_reader {
  public:
    // Does not take ownership of `file`, which must not have been read through stdio.
    explicit byte_reader(std::FILE* file);

    // The bytes not handed out yet, at least one, valid until the next call; empty at the
    // end of the file or after an error.
    std::string_view next_chunk();

    // Copies up to `size` bytes to `out`; fewer only at the end of the file (or after an
    // error). Returns how many were copied.
    std::size_t read(void* out, std::size_t size);

    // Whether a read failed (an I/O error, not the end of the file).
    bool failed() const { return failed_; }

    // Starts again from the beginning of the file.
    void rewind();

  private:
    bool fill();

    std::FILE* file_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool at_end_ = false;
    bool failed_ = false;
};

}  // namespace cogo::platform
