// The POINT block that marks a numbered point: where its three attributes stand, the
// elevation up and to the right of the point and the number and description in lines
// below it, at distances in units of the insertion's scale. nodedxf writes the blocks; a
// complete drawing defines the block with its attributes at the same places.
#pragma once

#include "common/geometry.h"

namespace cogo {

struct point_block_places {
    coord elevation;    // attribute ELEV, layer ELEV
    coord number;       // attribute POINT, layer PNTS
    coord description;  // attribute DESC, layer DESC
};

// The places for every point of one scale: each a polar point from the one before, whose
// offset (distance times cos and sin of the direction) is worked out once. The same bits as
// the polar points themselves.
class point_block_layout {
  public:
    explicit point_block_layout(double scale);
    point_block_places places_of(const coord& point) const;

  private:
    coord to_elevation_;
    coord line_down_;
};

point_block_places point_block_attributes(const coord& point, double scale);

}  // namespace cogo
