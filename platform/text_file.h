// Reading text files the way the old run-time's text mode did.
//
// Lines end in LF or CR LF (the line end is never part of the text), a Ctrl-Z byte ends
// the file, and a line is handed out in pieces of at most `buffer_size - 1` bytes counting
// its LF, as a fixed line buffer of `buffer_size` bytes takes it: with the usual 150-byte
// buffer a line of 200 characters comes as a piece of 149 and a piece of 51.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace cogo::platform {

class text_reader {
  public:
    // What becomes of a line longer than the buffer takes: handed out in pieces, as the
    // fixed line buffers did, or cut (its first piece, the rest skipped unread).
    enum class overlong { split, cut };

    // Does not take ownership of `file`. buffer_size is at least 2. Memory stays bounded by
    // the buffer whatever the lines' lengths.
    explicit text_reader(std::FILE* file, std::size_t buffer_size = 150,
                         overlong long_lines = overlong::split);

    // The next piece without its line end; false at the end of the file.
    bool next_line(std::string& line);
    // The same without a copy: the view stays valid until the next read.
    bool next_line(std::string_view& line);

    // Whether a read has met the end of the file (what feof said after fgets): true after
    // a last line without a line end, or after next_line found nothing more; false after
    // a line whose LF was the last byte, until the next read.
    bool at_end() const { return met_end_; }

    // Starts again from the beginning of the file; false when the file cannot go back
    // there (a pipe or FIFO), and then the reading goes on where it stood.
    bool rewind();

  private:
    bool fill();
    void skip_rest_of_line();

    bool read_piece(std::string& line);

    std::FILE* file_;
    std::string scratch_;  // a piece that does not stand whole in the buffer
    std::size_t piece_limit_;
    overlong long_lines_;
    bool may_wait_;  // not a regular file: a read waits without losing a break
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool at_eof_ = false;
    bool met_end_ = false;
};

}  // namespace cogo::platform
