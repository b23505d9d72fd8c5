// The records of a CSV file as other tools write them (RFC 4180): fields split at commas,
// quoted fields that hold commas, line ends and doubled quotes, CR LF or LF between
// records, and a UTF-8 byte-order mark at the start, which is skipped. The bytes of a field
// are not interpreted otherwise; a quote inside an unquoted field is taken as it stands.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cogo::pointcsv {

enum class csv_fault {
    none,
    too_long,          // more bytes than the reader keeps: the fields are dropped
    unclosed_quote,    // the file ended inside a quoted field
    text_after_quote,  // a closing quote followed by something other than a comma or line end
};

// A record's fields as views, valid until the reader reads the next record: into the bytes
// the reader read (a record of one line without quotes, the usual one) or into a buffer of
// the record's own that the reader reuses.
class csv_record {
  public:
    std::size_t size() const { return ends_.size(); }
    std::string_view field(std::size_t i) const {
        std::size_t begin = i == 0 ? 0 : ends_[i - 1] + 1;
        return text_.substr(begin, ends_[i] - begin);
    }

    std::size_t line = 0;  // the line the record starts on, counted from 1
    csv_fault fault = csv_fault::none;

  private:
    friend class csv_reader;
    std::string_view text_;          // the fields, one separator byte after each
    std::string bytes_;              // text_, when the fields had to be put together
    std::vector<std::size_t> ends_;  // where each field ends in text_
};

class csv_reader {
  public:
    // The next bytes of the file; empty at its end.
    using chunk_source = std::function<std::string_view()>;

    // A record of more than `max_record_bytes` bytes (its line end not counted) is read to
    // its end but not kept, so memory stays bounded whatever the file holds.
    csv_reader(chunk_source source, std::size_t max_record_bytes);

    // The next record; false at the end of the file. An empty line is no record.
    bool next(csv_record& record);

  private:
    enum class state { field_start, unquoted, quoted, quote_in_quoted };

    bool fill();
    bool next_in_place(csv_record& record);
    bool next_byte_by_byte(csv_record& record);
    void skip_byte_order_mark();
    bool next_byte(char& c);
    bool peek_byte(char& c);
    std::size_t plain_run(bool quoted) const;
    void count_bytes(std::size_t& bytes, std::size_t more, csv_record& record);

    chunk_source source_;
    std::size_t max_bytes_;
    std::string_view chunk_;
    std::size_t pos_ = 0;
    bool at_end_ = false;
    bool started_ = false;  // the byte-order mark has been looked for
    std::string held_;      // bytes read while looking for it, to be read again
    std::size_t held_pos_ = 0;
    std::size_t line_ = 1;

    bool dropping_ = false;  // the record is too long: its bytes are not kept
};

}  // namespace cogo::pointcsv
