#include "sheet/blocks.h"

#include <algorithm>

#include "common/point_block.h"

namespace cogo::sheet {
namespace {

text_item definition(std::string_view tag, coord at, double height, bool visible,
                     int horizontal = 0) {
    text_item t;
    t.layer = "0";
    t.tag = tag;
    t.first = at;
    t.align = at;
    t.has_align = horizontal != 0;
    t.horizontal = horizontal;
    t.height = height;
    t.flags = visible ? 0 : 1;
    return t;
}

// A rectangle from lines.
void add_box(block_shape& s, double left, double bottom, double right, double top) {
    s.lines.push_back({{left, bottom}, {right, bottom}});
    s.lines.push_back({{right, bottom}, {right, top}});
    s.lines.push_back({{right, top}, {left, top}});
    s.lines.push_back({{left, top}, {left, bottom}});
}

// An arrow at height y from x = -half to +half, its head at the end `direction` (+1 or -1)
// points to.
void add_arrow(block_shape& s, double half, double y, double head, int direction) {
    double tip = half * direction;
    double back = tip - head * direction;
    s.lines.push_back({{-tip, y}, {tip, y}});
    s.lines.push_back({{tip, y}, {back, y + head / 2}});
    s.lines.push_back({{tip, y}, {back, y - head / 2}});
}

}  // namespace

std::optional<sheet_block> block_named(std::string_view name) {
    for (std::size_t i = 0; i < kBlockCount; ++i)
        if (kBlockNames[i] == name) return static_cast<sheet_block>(i);
    return std::nullopt;
}

std::vector<std::string_view> attribute_tags(sheet_block block) {
    switch (block) {
        case sheet_block::line_tag:
            return {"LINNUM", "LINBRG", "LINLEN"};
        case sheet_block::curve_tag:
            return {"CRVNUM", "CRVDLT", "CRVRAD", "CRVTAN", "CRVLEN", "CRVCHD", "CRVBRG", "CRVLOT"};
        case sheet_block::point:
            return {"POINT", "ELEV", "DESC"};
        case sheet_block::arrow_ahead:
        case sheet_block::arrow_back:
            break;
    }
    return {};
}

block_shape shape_of(sheet_block block, double h) {
    block_shape s;
    s.name = kBlockNames[static_cast<std::size_t>(block)];
    const std::vector<std::string_view> tags = attribute_tags(block);
    switch (block) {
        case sheet_block::line_tag:
        case sheet_block::curve_tag:
            // The number stands centred on its base line at the insertion point, so the
            // frame reaches from below the base line to above the letters.
            if (block == sheet_block::line_tag) {
                add_box(s, -2.2 * h, -0.5 * h, 2.2 * h, 1.5 * h);
            } else {
                s.lines.push_back({{-1.6 * h, -0.5 * h}, {1.6 * h, -0.5 * h}});
                s.lines.push_back({{1.6 * h, 1.5 * h}, {-1.6 * h, 1.5 * h}});
                s.arcs.push_back({{1.6 * h, 0.5 * h}, h, 270.0, 90.0});
                s.arcs.push_back({{-1.6 * h, 0.5 * h}, h, 90.0, 270.0});
            }
            s.attributes.push_back(definition(tags[0], {0, 0}, h, true, 1));
            for (std::size_t i = 1; i < tags.size(); ++i)
                s.attributes.push_back(definition(tags[i], {0, 0}, h, false));
            break;
        case sheet_block::point: {
            // The elevation text begins 0.12 units to the right of the point: the mark
            // stays inside that, however large the text.
            double r = std::min(0.3 * h, 0.08);
            s.arcs.push_back({{0, 0}, r, 0.0, 360.0});
            s.lines.push_back({{-1.5 * r, 0}, {1.5 * r, 0}});
            s.lines.push_back({{0, -1.5 * r}, {0, 1.5 * r}});
            point_block_places at = point_block_attributes({0, 0}, 1.0);
            s.attributes.push_back(definition("ELEV", at.elevation, h, true));
            s.attributes.push_back(definition("POINT", at.number, h, true));
            s.attributes.push_back(definition("DESC", at.description, h, true));
            break;
        }
        case sheet_block::arrow_ahead:
        case sheet_block::arrow_back:
            // The insertion point is the middle of the direction text.
            add_arrow(s, 1.5 * h, 1.1 * h, 0.6 * h, block == sheet_block::arrow_ahead ? 1 : -1);
            break;
    }
    return s;
}

}  // namespace cogo::sheet
