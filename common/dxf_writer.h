// DXF text as the drawing files are written: groups of two lines, a group-code line and a
// value line, with the group-code lines written exactly as each layout gives them ("  0",
// " 10", "66", "  70"...). segnote and nodedxf write entity files (only an ENTITIES
// section); the programs of our own write complete drawings with the same group writers
// and the whole groups below, whose code lines are always right-aligned in three columns.
#pragma once

#include <string>
#include <string_view>

#include "platform/output_file.h"

namespace cogo {

// The groups of one or more entities, built in memory and handed out whole, so that an
// entity is either complete in the file or not there at all.
class dxf_entities {
  public:
    // Real values are written with "%.15lf" (segnote) or "%.16lf" (nodedxf).
    explicit dxf_entities(int real_decimals = 15) : real_decimals_(real_decimals) {}

    // Text exactly as given (group-code lines, literal groups).
    void literal(std::string_view text) { text_.append(text); }
    // A real value and its line end. A value that is not a finite number cannot be read
    // back by a DXF reader: it is written as 0 and the entities are no longer sound().
    void real(double value);
    // A group of a real value: its code line (" 10"), then the value.
    void group(std::string_view code, double value) {
        text_.append(code);
        text_.push_back('\n');
        real(value);
    }
    // The value line of a string group.
    void line(std::string_view value) {
        text_.append(value);
        text_.push_back('\n');
    }
    // An integer flag right-aligned in six columns, as "%6d\n".
    void flag(int value);
    // An integer value line, "%d\n" (a point number).
    void integer(long long value);
    // Groups written once into their own entities, for values that do not change during
    // a run: appended as they stand, their soundness with them.
    void append(const dxf_entities& piece) {
        text_.append(piece.text_);
        sound_ = sound_ && piece.sound_;
    }

    // Whole groups with the code line right-aligned in three columns (" 10", "  0", "999"),
    // as the groups of a complete drawing are written.
    void code(int group_code);
    void real_group(int group_code, double value) {
        code(group_code);
        real(value);
    }
    void text_group(int group_code, std::string_view value) {
        code(group_code);
        line(value);
    }
    // An integer value right-aligned in six columns, like flag().
    void int_group(int group_code, int value) {
        code(group_code);
        flag(value);
    }
    // The frame of a complete drawing: a section, a table with its entry count.
    void begin_section(std::string_view name) {
        text_group(0, "SECTION");
        text_group(2, name);
    }
    void end_section() { text_group(0, "ENDSEC"); }
    void begin_table(std::string_view name, int entries) {
        text_group(0, "TABLE");
        text_group(2, name);
        int_group(70, entries);
    }
    void end_table() { text_group(0, "ENDTAB"); }
    void end_of_file() { text_group(0, "EOF"); }

    // Bytes put together by put_real and the like, whole, and whether their values were
    // all finite.
    void block(std::string_view bytes, bool sound) {
        text_.append(bytes);
        sound_ = sound_ && sound;
    }
    int real_decimals() const { return real_decimals_; }

    bool sound() const { return sound_; }
    const std::string& text() const { return text_; }
    std::size_t size() const { return text_.size(); }
    void clear() {
        text_.clear();
        sound_ = true;
    }

  private:
    // An integer line right-aligned in `columns` columns.
    void right_aligned(int value, std::size_t columns);

    int real_decimals_;
    std::string text_;
    bool sound_ = true;
};

// A real value and its line end as dxf_entities::real writes them, at p, which has room for
// kFixedDecimalMax + 1 bytes; returns the end. A value that is not finite is written as 0
// and clears `sound`.
char* put_real(char* p, double value, int decimals, bool& sound);

// The file wrapper of an entity file: "  0\nSECTION\n  2\nENTITIES\n", the entities, and
// "  0\nENDSEC\n  0\nEOF" with no line end after EOF.
inline constexpr std::string_view kDxfEntitiesHeader = "  0\nSECTION\n  2\nENTITIES\n";
inline constexpr std::string_view kDxfEntitiesTrailer = "  0\nENDSEC\n  0\nEOF";

// An entity file on the drive, written as the entities come and put in place whole when
// the run commits it (platform/output_file.h): an interrupted or failed run leaves the
// earlier file as it was.
class dxf_entity_file {
  public:
    explicit dxf_entity_file(std::string_view drive_path);

    bool is_open() const { return file_.is_open(); }
    // Why it could not be opened: the file is one the run reads.
    bool is_input() const { return file_.failure() == platform::output_failure::is_input; }

    void write_header() { write(kDxfEntitiesHeader); }
    void write(std::string_view text) { file_.write(text); }
    void write(const dxf_entities& entities) { write(entities.text()); }
    void write_trailer() { write(kDxfEntitiesTrailer); }

    // Puts the whole file in place; false (the earlier file kept) if anything failed.
    bool commit() { return file_.commit(); }

  private:
    platform::output_file file_;
};

}  // namespace cogo
