// The x-ordered point tree of nodedxf, and a structure that reproduces it exactly without
// ever building it.
//
// The tree that decides the drawing is an unbalanced search tree: a new point walks down
// from the root, going left where the node's x is greater than its own and right
// otherwise, and is dropped as soon as a node on its way lies within 0.00001 of it; else it
// becomes a leaf where the walk ended. Input already ordered by x makes that tree a chain as
// deep as the list, which a direct build walks in quadratic time.
//
// point_tree_order gives the same result (the points kept, in tree order) in O(n log n)
// time and O(n) space, with no recursion. It rests on three facts:
//
//  1. Ordering points by (x, read index) is the tree's order: a point with the same x as
//     a node goes right of it, and every node was read before it. The tree is therefore a
//     search tree on distinct keys, and its in-order walk is that stable sort.
//  2. A node's subtree covers a fixed open key interval (a, b), set when the node is
//     inserted: a and b are the keys of its in-order neighbours among the nodes present
//     at that moment. Later insertions only fall inside it. So node j lies on the way
//     down of a new point q exactly when a_j < key(q) < b_j; that needs no tree walk.
//  3. Only nodes close to q can drop it, and the nodes on one way down are pairwise more
//     than 0.00001 apart (each was kept after passing the ones above it). In a small box
//     around q only a bounded number of them fit.
//
// So each new point asks: among the nodes kept so far whose position lies in a small box
// around it, which have an interval holding its key? The box is a band of y rows (rows
// are built from the sorted y values) by a window of positions in key order; a segment
// tree over the nodes sorted by (row, key) keeps, per node, b for the nodes left of q and
// a for the nodes right of q, and finds in logarithmic time every node in a range whose b
// exceeds (or whose a lies below) q's key. Every node found lies on q's way down, so only
// a bounded number are found, and each is tested with the same distance as the tree uses.
#pragma once

#include <cstdint>
#include <vector>

#include "common/geometry.h"

namespace cogo {

// Distance at or below which a point repeats a node on its way down.
inline constexpr double kDuplicateDistance = 0.00001;

// Indexes (into `points`, which are in read order) of the points the tree keeps, in tree
// order: ascending x, points of equal x in the order read.
std::vector<std::uint32_t> point_tree_order(const std::vector<coord>& points);

}  // namespace cogo
