// Reading a binary file in pieces: the bytes as they stand (no line ends turned, no Ctrl-Z
// ending anything), through the same waits as the text reader, so that a FIFO or a break
// behaves as it does for every other input.
#pragma once

#include <cstdio>
#include <vector>

namespace cogo::platform {

class byte_reader {
  public:
    // Does not take ownership of `file`. Memory stays at one buffer whatever the file's size.
    explicit byte_reader(std::FILE* file);

    // Copies up to `size` bytes to `out`; fewer only at the end of the file (or on an error
    // reading it, which ends the bytes the same way). Returns how many were copied.
    std::size_t read(void* out, std::size_t size);

    // Starts again from the beginning of the file.
    void rewind();

  private:
    bool fill();

    std::FILE* file_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool at_eof_ = false;
};

}  // namespace cogo::platform
