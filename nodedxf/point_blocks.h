// The point list that nodedxf reads and the point blocks it writes.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/dxf_writer.h"
#include "common/geometry.h"
#include "common/point_block.h"

namespace cogo {

inline constexpr std::string_view kPointListFile = "\\acad\\zpr\\points\\points.pnt";
inline constexpr std::string_view kPointDxfFile = "\\acad\\zpr\\points\\zprpnts.dxf";

// Longest description and layer name taken; longer ones are cut to this many characters.
inline constexpr std::size_t kDescriptionChars = 11;
inline constexpr std::size_t kLayerChars = 31;
// Of a point list line only this much is read; the three fields stand well inside it.
inline constexpr std::size_t kPointLineKept = 4096;

// One point of the list, in read order.
struct listed_point {
    coord p;
    char description[kDescriptionChars + 1] = {};
};

// Splits one line of the point list into x, y and description: fields separated by blanks
// (spaces, tabs and the other white-space bytes), numbers from their leading numeric text
// (0 when none), the description cut to 11 characters, anything after it ignored. A line
// without any field holds no point (false); a missing y is 0, a missing description empty.
bool parse_listed_point(std::string_view line, listed_point& out);

// The points of a list in read order, their places apart from their descriptions: the
// x-ordered tree is built on the places as they stand, with no copy, and a point costs its
// 16 + 12 bytes.
class point_list {
  public:
    std::size_t size() const { return places_.size(); }
    listed_point operator[](std::size_t i) const;
    void push_back(const listed_point& point);
    // Gives back the room that growing left over (up to as much again as the points take),
    // before the tree is built beside them.
    void shrink_to_fit();
    const std::vector<coord>& places() const { return places_; }
    // Asks the memory for point i before it is taken.
    void prefetch(std::size_t i) const {
        __builtin_prefetch(&places_[i]);
        __builtin_prefetch(&descriptions_[i]);
    }

  private:
    std::vector<coord> places_;
    std::vector<std::array<char, kDescriptionChars + 1>> descriptions_;
};

// Reads the whole point list: every line is one point, however long (its first 4096
// characters); the last line counts with or without a line end; a Ctrl-Z ends the list.
point_list read_point_list(std::FILE* file);

// The layer as written: up to the first line-end byte (which would break the group
// structure of the file), then at most 31 characters.
std::string layer_name(std::string_view argument);

// The point blocks of one run: the INSERT of block POINT at a point with its ELEV, POINT
// and DESC attributes and the SEQEND, as written to the DXF file. What is the same in every
// block (layer, scale and height groups, the attributes' offsets) is worked out once.
class point_block_writer {
  public:
    point_block_writer(std::string_view layer, double scale, double txtsz);
    void append(dxf_entities& out, const listed_point& point, long long number) const;

  private:
    std::string head_;    // up to and with the INSERT's layer
    std::string scales_;  // the three scale groups and the start of the ELEV attribute
    std::string height_;  // the height group of an attribute
    std::string tail_;    // the DESC attribute's end and the SEQEND
    bool constants_sound_ = true;
    point_block_layout layout_;  // where the attributes stand
};

}  // namespace cogo
