// DXF text read back as the entity files and drawings are written: groups of two lines, a
// group-code line and a value line. A code line may stand with blanks around its number
// ("  0", " 10", "66", "  70", "0" all occur in the entity files); lines end in LF or CR LF.
//
// The group reader holds one line at a time, the entity reader one entity, so memory stays
// the same whatever the size of the file. Both read through platform::text_reader.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_file.h"

namespace cogo {

struct dxf_group {
    int code = 0;
    std::string value;  // the value line as it stands, without its line end
};

enum class dxf_status {
    ok,
    end,                // the end of the file where a code line would begin
    bad_code,           // a code line that holds no group code
    no_value,           // the file ends after a code line
    long_line,          // a line longer than kDxfLongestLine
    line_end_in_value,  // a value line holding a CR, which no DXF reader keeps on one line
};

// The longest line taken; DXF strings are far shorter, so a longer line is damage.
inline constexpr std::size_t kDxfLongestLine = 4096;

class dxf_group_reader {
  public:
    // Does not take ownership of `file`.
    explicit dxf_group_reader(std::FILE* file);

    dxf_status next(dxf_group& group);
    // The line number (from 1) of the code line of the group last read, or of the line
    // that was found wrong.
    std::size_t line() const { return code_line_; }
    // How many lines have been read.
    std::size_t lines_read() const { return lines_read_; }
    void rewind();

  private:
    template <class Line>
    bool next_line(Line& line);

    platform::text_reader reader_;
    std::size_t lines_read_ = 0;
    std::size_t code_line_ = 0;
};

// The words of a group reader's status and line, for a message: "line 12: no group code".
std::string dxf_status_text(dxf_status status, std::size_t line);

// A value line read as a number: blanks around a decimal number (sign, digits, fraction,
// exponent) and nothing else. False for any other text, and for a number beyond the range of
// a double, so that what is accepted is always a finite number.
bool dxf_real(std::string_view value, double& out);
// The same for an integer (sign and digits), within the range of long long.
bool dxf_integer(std::string_view value, long long& out);

// One entity: the value of its group 0 and the groups that follow up to the next group 0.
// The group strings are kept from one entity to the next, so reading a long file does not
// allocate again for every group.
struct dxf_entity {
    std::string type;
    std::size_t line = 0;  // where its group 0 stands
    std::vector<dxf_group> groups;
    std::size_t size = 0;  // the first `size` groups are this entity's
    const dxf_group* begin() const { return groups.data(); }
    const dxf_group* end() const { return groups.data() + size; }
};

// The entities of the ENTITIES sections of a DXF file, one at a time. Other sections
// (a complete drawing's HEADER, TABLES, BLOCKS) are passed over; a file may end after its
// last ENDSEC without the EOF group.
class dxf_entity_reader {
  public:
    explicit dxf_entity_reader(std::FILE* file);

    // The next entity; false at the end of the drawing or when the file is damaged, which
    // error() then tells (with the line), empty otherwise.
    bool next(dxf_entity& entity);
    const std::string& error() const { return error_; }
    void rewind();

  private:
    bool read(dxf_group& group, bool end_allowed);
    bool fail(const std::string& message);
    bool skip_section();

    enum class place { outside, entities, done };
    dxf_group_reader groups_;
    dxf_group group_;  // the group 0 that ended the entity before
    place place_ = place::outside;
    bool any_section_ = false;
    std::string error_;
};

}  // namespace cogo
