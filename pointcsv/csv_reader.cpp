#include "pointcsv/csv_reader.h"

#include <cstring>
#include <utility>

namespace cogo::pointcsv {
namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

csv_reader::csv_reader(chunk_source source, std::size_t max_record_bytes)
    : source_(std::move(source)), max_bytes_(max_record_bytes) {}

bool csv_reader::fill() {
    while (pos_ == chunk_.size()) {
        if (at_end_) return false;
        chunk_ = source_();
        pos_ = 0;
        if (chunk_.empty()) at_end_ = true;
    }
    return true;
}

void csv_reader::skip_byte_order_mark() {
    started_ = true;
    // The mark may come split over chunks; bytes that turn out not to be it are read again.
    std::string seen;
    while (seen.size() < kByteOrderMark.size() && fill()) {
        seen.push_back(chunk_[pos_++]);
        if (seen.back() != kByteOrderMark[seen.size() - 1]) break;
    }
    if (seen != kByteOrderMark) held_ = std::move(seen);
}

bool csv_reader::next_byte(char& c) {
    if (held_pos_ < held_.size()) {
        c = held_[held_pos_++];
        return true;
    }
    if (!fill()) return false;
    c = chunk_[pos_++];
    return true;
}

bool csv_reader::peek_byte(char& c) {
    if (held_pos_ < held_.size()) {
        c = held_[held_pos_];
        return true;
    }
    if (!fill()) return false;
    c = chunk_[pos_];
    return true;
}

std::size_t csv_reader::plain_run(bool quoted) const {
    if (held_pos_ < held_.size()) return 0;
    const char* begin = chunk_.data() + pos_;
    const char* end = chunk_.data() + chunk_.size();
    const char* p = begin;
    if (quoted)
        while (p != end && *p != '"' && *p != '\n') ++p;
    else
        while (p != end && *p != ',' && *p != '\n' && *p != '\r') ++p;
    return static_cast<std::size_t>(p - begin);
}

void csv_reader::count_bytes(std::size_t& bytes, std::size_t more, csv_record& record) {
    bytes += more;
    if (bytes <= max_bytes_ || dropping_) return;
    dropping_ = true;
    record.bytes_.clear();
    record.bytes_.shrink_to_fit();
    record.ends_.clear();
    record.ends_.shrink_to_fit();
    record.fault = csv_fault::too_long;
}

bool csv_reader::next(csv_record& record) {
    if (!started_) skip_byte_order_mark();
    if (next_in_place(record)) return true;
    return next_byte_by_byte(record);
}

// The usual record: one line that stands whole in the chunk, without a quote and within the
// limit. Its fields are seen where they stand, split at the commas, with no state kept per
// byte. False, nothing of the record taken, for any other: it is read byte by byte.
bool csv_reader::next_in_place(csv_record& record) {
    for (;;) {
        // Bytes held back while looking for the byte-order mark go the long way.
        if (held_pos_ < held_.size() || !fill()) return false;
        const char* begin = chunk_.data() + pos_;
        const char* line_end =
            static_cast<const char*>(std::memchr(begin, '\n', chunk_.size() - pos_));
        if (!line_end) return false;  // the record goes on in the next chunk, or ends the file
        std::size_t length = static_cast<std::size_t>(line_end - begin);
        std::size_t taken = length + 1;
        if (length > 0 && begin[length - 1] == '\r') --length;  // CR LF; a CR before it is text
        // An empty line is no record.
        if (length == 0) {
            pos_ += taken;
            ++line_;
            continue;
        }
        if (length > max_bytes_ || std::memchr(begin, '"', length)) return false;
        record.ends_.clear();
        const char* end = begin + length;
        for (const char* p = begin;;) {
            const char* comma = static_cast<const char*>(std::memchr(p, ',', end - p));
            if (!comma) break;
            record.ends_.push_back(static_cast<std::size_t>(comma - begin));
            p = comma + 1;
        }
        record.ends_.push_back(length);
        record.text_ = std::string_view(begin, length);
        record.fault = csv_fault::none;
        record.line = line_++;
        pos_ += taken;
        return true;
    }
}

bool csv_reader::next_byte_by_byte(csv_record& record) {
    record.bytes_.clear();
    record.ends_.clear();
    record.fault = csv_fault::none;
    record.line = line_;
    dropping_ = false;
    auto add = [&](char c) {
        if (!dropping_) record.bytes_.push_back(c);
    };
    auto end_field = [&] {
        if (dropping_) return;
        record.ends_.push_back(record.bytes_.size());
        record.bytes_.push_back(',');  // as the fields stand in a record read in place
    };
    std::size_t bytes = 0;
    state s = state::field_start;
    char c;
    for (;;) {
        // Inside a field, a run of bytes that mean nothing to the format is taken at once.
        if (s == state::unquoted || s == state::quoted) {
            std::size_t run = plain_run(s == state::quoted);
            if (run > 0) {
                count_bytes(bytes, run, record);
                if (!dropping_) record.bytes_.append(chunk_.data() + pos_, run);
                pos_ += run;
                continue;
            }
        }
        if (!next_byte(c)) {
            if (s == state::field_start && record.ends_.empty() && bytes == 0) return false;
            if (s == state::quoted) record.fault = csv_fault::unclosed_quote;
            end_field();
            record.text_ = record.bytes_;
            return true;
        }
        bool line_end = false;
        if (s != state::quoted) {
            char after;
            if (c == '\n') {
                line_end = true;
            } else if (c == '\r' && (!peek_byte(after) || after == '\n')) {
                // CR LF is one line end, and so is a CR that ends the file; a lone CR is text.
                next_byte(after);
                line_end = true;
            }
        }
        if (line_end) {
            ++line_;
            if (s == state::field_start && record.ends_.empty() && bytes == 0) {
                record.line = line_;  // an empty line is no record
                continue;
            }
            end_field();
            record.text_ = record.bytes_;
            return true;
        }
        count_bytes(bytes, 1, record);
        switch (s) {
            case state::field_start:
                if (c == '"') {
                    s = state::quoted;
                } else if (c == ',') {
                    end_field();
                } else {
                    add(c);
                    s = state::unquoted;
                }
                break;
            case state::unquoted:
                if (c == ',') {
                    end_field();
                    s = state::field_start;
                } else {
                    add(c);
                }
                break;
            case state::quoted:
                if (c == '"') {
                    s = state::quote_in_quoted;
                } else {
                    if (c == '\n') ++line_;
                    add(c);
                }
                break;
            case state::quote_in_quoted:
                if (c == '"') {
                    add(c);
                    s = state::quoted;
                } else if (c == ',') {
                    end_field();
                    s = state::field_start;
                } else {
                    if (record.fault == csv_fault::none) record.fault = csv_fault::text_after_quote;
                    add(c);
                    s = state::unquoted;
                }
                break;
        }
    }
}

}  // namespace cogo::pointcsv
