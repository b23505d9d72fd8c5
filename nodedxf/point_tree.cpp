#include "nodedxf/point_tree.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace cogo {
namespace {

// Half-width of the box searched around a new point, in x and in y. Twice the duplicate
// distance, so that rounding in the distance can never hide a node that the tree would
// test and find close; the box stays small enough that only a handful of nodes on one way
// down fit in it.
constexpr double kSearchBand = 2 * kDuplicateDistance;

// Counts of kept points by key position, for the in-order neighbours of a new point.
class position_counts {
  public:
    explicit position_counts(std::int32_t n) : n_(n), tree_(static_cast<std::size_t>(n) + 1, 0) {
        top_ = n > 0 ? std::int32_t{1} << (std::bit_width(static_cast<std::uint32_t>(n)) - 1) : 0;
    }

    void add(std::int32_t position) {
        for (std::int32_t i = position + 1; i <= n_; i += i & -i) ++tree_[i];
        ++total_;
    }

    // Kept positions below `position`.
    std::int32_t count_below(std::int32_t position) const {
        std::int32_t sum = 0;
        for (std::int32_t i = position; i > 0; i -= i & -i) sum += tree_[i];
        return sum;
    }

    // The kept position with `rank` kept positions below it (0 <= rank < total).
    std::int32_t at_rank(std::int32_t rank) const {
        std::int32_t at = 0;
        for (std::int32_t step = top_; step > 0; step >>= 1) {
            if (at + step <= n_ && tree_[at + step] <= rank) {
                at += step;
                rank -= tree_[at];
            }
        }
        return at;  // the 1-based index of the found entry, less one
    }

    // Nearest kept position below, or -1.
    std::int32_t before(std::int32_t position) const {
        std::int32_t below = count_below(position);
        return below == 0 ? -1 : at_rank(below - 1);
    }

    // Nearest kept position above, or n.
    std::int32_t after(std::int32_t position) const {
        std::int32_t upto = count_below(position + 1);
        return upto == total_ ? n_ : at_rank(upto);
    }

  private:
    std::int32_t n_;
    std::int32_t top_;
    std::int32_t total_ = 0;
    std::vector<std::int32_t> tree_;
};

// A segment tree over slots holding one value each, that finds every slot of a range whose
// value passes a bound: the largest value of a subtree (kind max) or the smallest (kind min)
// tells whether any slot below it passes.
template <bool keep_max>
class bound_tree {
  public:
    bound_tree(std::size_t slots, std::int32_t empty_value)
        : size_(std::bit_ceil(std::max<std::size_t>(slots, 1))), value_(2 * size_, empty_value) {}

    void set(std::size_t slot, std::int32_t value) {
        std::size_t v = slot + size_;
        value_[v] = value;
        for (v >>= 1; v > 0; v >>= 1) value_[v] = pick(value_[2 * v], value_[2 * v + 1]);
    }

    // Calls found(slot) for slots in [first, last) whose value passes `bound` (greater than
    // it for max, less for min) until found returns true; returns whether one did.
    template <class Found>
    bool any(std::size_t first, std::size_t last, std::int32_t bound, Found found) const {
        // The canonical subtrees covering the range, then a walk down each that passes.
        std::size_t pending[2 * 64];
        std::size_t count = 0;
        for (std::size_t l = first + size_, r = last + size_; l < r; l >>= 1, r >>= 1) {
            if (l & 1) pending[count++] = l++;
            if (r & 1) pending[count++] = --r;
        }
        std::size_t stack[2 * 64];
        for (std::size_t k = 0; k < count; ++k) {
            if (!passes(value_[pending[k]], bound)) continue;
            std::size_t depth = 0;
            stack[depth++] = pending[k];
            while (depth > 0) {
                std::size_t v = stack[--depth];
                if (v >= size_) {
                    if (found(v - size_)) return true;
                    continue;
                }
                if (passes(value_[2 * v], bound)) stack[depth++] = 2 * v;
                if (passes(value_[2 * v + 1], bound)) stack[depth++] = 2 * v + 1;
            }
        }
        return false;
    }

  private:
    static std::int32_t pick(std::int32_t a, std::int32_t b) {
        return keep_max ? std::max(a, b) : std::min(a, b);
    }
    static bool passes(std::int32_t value, std::int32_t bound) {
        return keep_max ? value > bound : value < bound;
    }

    std::size_t size_;
    std::vector<std::int32_t> value_;
};

}  // namespace

std::vector<std::uint32_t> point_tree_order(const std::vector<coord>& points) {
    if (points.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("point list too long");
    const auto n = static_cast<std::int32_t>(points.size());
    if (n == 0) return {};

    // Key order: x, then read index. order[position] is a read index.
    std::vector<std::uint32_t> order(points.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (points[a].x < points[b].x) return true;
        if (points[b].x < points[a].x) return false;
        return a < b;
    });
    std::vector<std::int32_t> position_of(points.size());
    std::vector<double> x_at(points.size());
    for (std::int32_t pos = 0; pos < n; ++pos) {
        position_of[order[pos]] = pos;
        x_at[pos] = points[order[pos]].x;
    }

    // Rows of y: sorted y values, a new row whenever a value lies more than the band above
    // the first value of the current row. Points within the band of each other in y are
    // then never more than one row apart, and a row is at most one band high.
    std::vector<std::int32_t> row_of(points.size());
    std::int32_t rows = 0;
    {
        std::vector<std::uint32_t> by_y(points.size());
        std::iota(by_y.begin(), by_y.end(), 0u);
        std::sort(by_y.begin(), by_y.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return points[a].y < points[b].y; });
        double row_start = 0.0;
        for (std::size_t k = 0; k < by_y.size(); ++k) {
            double y = points[by_y[k]].y;
            if (k == 0 || y - row_start > kSearchBand) {
                row_start = y;
                ++rows;
            }
            row_of[by_y[k]] = rows - 1;
        }
    }

    // Slots: the points sorted by (row, key position). slot_position is ascending inside
    // each row's block [row_first[r], row_first[r + 1]).
    std::vector<std::int32_t> row_first(static_cast<std::size_t>(rows) + 1, 0);
    for (std::int32_t r : row_of) ++row_first[r + 1];
    for (std::int32_t r = 0; r < rows; ++r) row_first[r + 1] += row_first[r];
    std::vector<std::int32_t> slot_of(points.size());
    std::vector<std::int32_t> slot_position(points.size());
    {
        std::vector<std::int32_t> next(row_first.begin(), row_first.end() - 1);
        for (std::int32_t pos = 0; pos < n; ++pos) {
            std::int32_t slot = next[row_of[order[pos]]]++;
            slot_of[order[pos]] = slot;
            slot_position[slot] = pos;
        }
    }

    // Per kept node: its interval's upper end (for nodes left of a new point) and lower
    // end (for nodes right of it), as key positions; -1 and n mean none.
    bound_tree<true> upper_end(points.size(), -1);
    bound_tree<false> lower_end(points.size(), n);
    position_counts kept_positions(n);
    std::vector<bool> kept(points.size(), false);

    for (std::int32_t i = 0; i < n; ++i) {
        const coord& q = points[i];
        const std::int32_t p = position_of[i];

        // Key positions whose x lies within the band: [left, p) and (p, right_end).
        std::int32_t left = static_cast<std::int32_t>(
            std::partition_point(x_at.begin(), x_at.begin() + p,
                                 [&](double x) { return q.x - x > kSearchBand; }) -
            x_at.begin());
        std::int32_t right_end = static_cast<std::int32_t>(
            std::partition_point(x_at.begin() + p + 1, x_at.end(),
                                 [&](double x) { return x - q.x <= kSearchBand; }) -
            x_at.begin());

        auto close_to_q = [&](std::size_t slot) {
            return inverse_distance(q, points[order[slot_position[slot]]]) <= kDuplicateDistance;
        };
        bool dropped = false;
        const std::int32_t row = row_of[i];
        for (std::int32_t r = std::max(row - 1, 0); r <= std::min(row + 1, rows - 1) && !dropped;
             ++r) {
            auto first = slot_position.begin() + row_first[r];
            auto last = slot_position.begin() + row_first[r + 1];
            auto slot = [&](std::vector<std::int32_t>::iterator it) {
                return static_cast<std::size_t>(it - slot_position.begin());
            };
            auto l0 = std::lower_bound(first, last, left);
            auto l1 = std::lower_bound(l0, last, p);
            auto r0 = std::upper_bound(l1, last, p);
            auto r1 = std::lower_bound(r0, last, right_end);
            // Left of q: on its way down when the interval reaches past q's key.
            dropped = upper_end.any(slot(l0), slot(l1), p, close_to_q) ||
                      lower_end.any(slot(r0), slot(r1), p, close_to_q);
        }
        if (dropped) continue;

        upper_end.set(static_cast<std::size_t>(slot_of[i]), kept_positions.after(p));
        lower_end.set(static_cast<std::size_t>(slot_of[i]), kept_positions.before(p));
        kept_positions.add(p);
        kept[i] = true;
    }

    std::vector<std::uint32_t> result;
    for (std::int32_t pos = 0; pos < n; ++pos)
        if (kept[order[pos]]) result.push_back(order[pos]);
    return result;
}

}  // namespace cogo
