// The five blocks that the old programs insert by name and that the CAD system's drawing
// used to define: the line and curve tags, the point mark and the two direction arrows.
// The sheet defines each one, drawn to the height of the texts its inserts carry, so that
// the drawing shows them without the CAD system.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "sheet/drawing_model.h"

namespace cogo::sheet {

enum class sheet_block { line_tag, curve_tag, point, arrow_ahead, arrow_back };
inline constexpr std::size_t kBlockCount = 5;

inline constexpr std::array<std::string_view, kBlockCount> kBlockNames = {
    "LIN_NUM", "CRV_NUM", "POINT", "arrow5", "arrow6"};

// The block of that name, exactly as the programs write it; none for any other name.
std::optional<sheet_block> block_named(std::string_view name);

// The tags of a block's attributes, the visible one that names the insert first.
std::vector<std::string_view> attribute_tags(sheet_block block);

// A block's contents in its own units. Attribute definitions are text items whose text is
// the default value (empty) and whose tag is the attribute's tag.
struct block_shape {
    std::string_view name;
    std::vector<line_item> lines;
    std::vector<arc_item> arcs;  // a whole circle runs from 0 to 360
    std::vector<text_item> attributes;
};

// The block drawn for texts `text_height` high, in block units: the frame of a tag around
// its number, a point mark that stays clear of its elevation text, an arrow a little above
// the direction text it stands on, pointing along the line (arrow5) or back (arrow6).
block_shape shape_of(sheet_block block, double text_height);

}  // namespace cogo::sheet
