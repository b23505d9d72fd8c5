#include "nodedxf/point_tree.h"

#include <algorithm>
#include <bit>
#include <cmath>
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

// The key positions of the points kept so far, for the in-order neighbours of a new point:
// a bit per position and, above it, a bit per non-empty 64-bit word, level on level.
class position_set {
  public:
    explicit position_set(std::int32_t n) : n_(n) {
        std::size_t count = static_cast<std::size_t>(std::max(n, 1));
        do {
            count = (count + 63) / 64;
            levels_.emplace_back(count, 0);
        } while (count > 1);
    }

    void insert(std::int32_t position) {
        auto index = static_cast<std::uint64_t>(position);
        for (auto& level : levels_) {
            std::uint64_t& word = level[index >> 6];
            bool had_any = word != 0;
            word |= std::uint64_t{1} << (index & 63);
            if (had_any) break;  // the levels above know this word already
            index >>= 6;
        }
    }

    // Nearest kept position below, or -1.
    std::int32_t before(std::int32_t position) const {
        auto index = static_cast<std::uint64_t>(position);
        std::size_t k = 0;
        for (;; ++k) {
            if (k == levels_.size()) return -1;
            std::uint64_t below = levels_[k][index >> 6] & ((std::uint64_t{1} << (index & 63)) - 1);
            if (below != 0) {
                index = (index & ~std::uint64_t{63}) | (63 - std::countl_zero(below));
                break;
            }
            index >>= 6;
        }
        while (k-- > 0) index = index * 64 + (63 - std::countl_zero(levels_[k][index]));
        return static_cast<std::int32_t>(index);
    }

    // Nearest kept position above, or n.
    std::int32_t after(std::int32_t position) const {
        auto index = static_cast<std::uint64_t>(position);
        std::size_t k = 0;
        for (;; ++k) {
            if (k == levels_.size()) return n_;
            std::uint64_t above =
                levels_[k][index >> 6] & ~((std::uint64_t{2} << (index & 63)) - 1);
            if (above != 0) {
                index = (index & ~std::uint64_t{63}) | std::countr_zero(above);
                break;
            }
            index >>= 6;
        }
        while (k-- > 0) index = index * 64 + std::countr_zero(levels_[k][index]);
        return static_cast<std::int32_t>(index);
    }

  private:
    std::int32_t n_;
    std::vector<std::vector<std::uint64_t>> levels_;
};

// A segment tree over slots. Each kept node's slot holds the two ends of its interval as
// key positions; an inner node holds the largest upper end and the smallest lower end
// below it, which tells whether any slot below it can lie on a given way down.
class interval_tree {
  public:
    // An empty slot holds ends that no way down passes: upper -1, lower n.
    interval_tree(std::size_t slots, std::int32_t n)
        : size_(std::bit_ceil(std::max<std::size_t>(slots, 1))), node_(2 * size_, ends{-1, n}) {}

    // A node left of the new point passes when its upper end lies beyond the point's key;
    // a node right of it when its lower end lies before it.
    enum class side { left, right };

    void set(std::size_t slot, std::int32_t upper, std::int32_t lower) {
        std::size_t v = slot + size_;
        node_[v] = ends{upper, lower};
        for (v >>= 1; v > 0; v >>= 1) {
            ends merged{std::max(node_[2 * v].upper, node_[2 * v + 1].upper),
                        std::min(node_[2 * v].lower, node_[2 * v + 1].lower)};
            if (merged.upper == node_[v].upper && merged.lower == node_[v].lower) break;
            node_[v] = merged;
        }
    }

    // Calls found(slot) for the slots in [first, last) that pass for a point at key
    // position `key`, until found returns true; returns whether one did.
    template <class Found>
    bool any(side from, std::size_t first, std::size_t last, std::int32_t key, Found found) const {
        auto passes = [&](std::size_t v) {
            return from == side::left ? node_[v].upper > key : node_[v].lower < key;
        };
        // The canonical subtrees covering the range, then a walk down each that passes.
        std::size_t pending[2 * 64];
        std::size_t count = 0;
        for (std::size_t l = first + size_, r = last + size_; l < r; l >>= 1, r >>= 1) {
            if (l & 1) pending[count++] = l++;
            if (r & 1) pending[count++] = --r;
        }
        std::size_t stack[2 * 64];
        for (std::size_t k = 0; k < count; ++k) {
            if (!passes(pending[k])) continue;
            std::size_t depth = 0;
            stack[depth++] = pending[k];
            while (depth > 0) {
                std::size_t v = stack[--depth];
                if (v >= size_) {
                    if (found(v - size_)) return true;
                    continue;
                }
                if (passes(2 * v)) stack[depth++] = 2 * v;
                if (passes(2 * v + 1)) stack[depth++] = 2 * v + 1;
            }
        }
        return false;
    }

  private:
    struct ends {
        std::int32_t upper;
        std::int32_t lower;
    };
    std::size_t size_;
    std::vector<ends> node_;
};

// First index in [from, to) for which `holds` is true, where it holds for a suffix of the
// range (to when for none).
template <class Holds>
std::int32_t first_index(std::int64_t from, std::int64_t to, Holds holds) {
    while (from < to) {
        std::int64_t middle = from + (to - from) / 2;
        if (holds(middle))
            to = middle;
        else
            from = middle + 1;
    }
    return static_cast<std::int32_t>(from);
}

// First index in [0, end) whose value `near` accepts, where `near` holds for a suffix of
// the range (the values ascend toward end): found by galloping from end, so a short
// suffix costs little.
template <class Value, class Near>
std::int32_t first_near_before(Value value, std::int32_t end, Near near) {
    std::int64_t known = end;  // [known, end) is near
    for (std::int64_t step = 1;; step *= 2) {
        std::int64_t probe = end - step;
        if (probe < 0 || !near(value(probe))) {
            std::int64_t from = std::max<std::int64_t>(probe + 1, 0);
            return first_index(from, known, [&](std::int64_t k) { return near(value(k)); });
        }
        known = probe;
    }
}

// One past the last index in [begin, size) that `near` accepts, where `near` holds for a
// prefix of the range; galloping from begin.
template <class Value, class Near>
std::int32_t end_of_near_after(Value value, std::int32_t size, std::int32_t begin, Near near) {
    std::int64_t known = begin;  // [begin, known) is near
    for (std::int64_t step = 1;; step *= 2) {
        std::int64_t probe = begin + step - 1;
        if (probe >= size || !near(value(probe))) {
            std::int64_t to = std::min<std::int64_t>(probe, size);
            return first_index(known, to, [&](std::int64_t k) { return !near(value(k)); });
        }
        known = probe + 1;
    }
}

}  // namespace

std::vector<std::uint32_t> point_tree_order(const std::vector<coord>& points) {
    if (points.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("point list too long");
    const auto n = static_cast<std::int32_t>(points.size());
    if (n == 0) return {};

    // Key order: x, then read index. by_key[position] holds the point's x and read index.
    struct keyed {
        double value;
        std::uint32_t index;
    };
    std::vector<keyed> by_key(points.size());
    for (std::uint32_t i = 0; i < by_key.size(); ++i) by_key[i] = {points[i].x, i};
    std::sort(by_key.begin(), by_key.end(), [](const keyed& a, const keyed& b) {
        if (a.value < b.value) return true;
        if (b.value < a.value) return false;
        return a.index < b.index;
    });
    std::vector<std::int32_t> position_of(points.size());
    for (std::int32_t pos = 0; pos < n; ++pos) position_of[by_key[pos].index] = pos;

    // A point with no other point in the box around it is never dropped and never drops
    // one (a distance is at least its larger coordinate difference). Only the crowded
    // points, in most drawings a few, need the search below; the others only take their
    // key position, which bounds the intervals of later nodes. member_of[i] numbers the
    // crowded points in read order; -1 for the others.
    auto band_apart = [](double a, double b) { return !(std::fabs(a - b) <= kSearchBand); };
    std::vector<std::int32_t> member_of(points.size(), -1);
    for (std::int32_t pos = 0; pos < n; ++pos) {
        const coord& q = points[by_key[pos].index];
        for (std::int32_t next = pos + 1; next < n && by_key[next].value - q.x <= kSearchBand;
             ++next) {
            if (band_apart(points[by_key[next].index].y, q.y)) continue;
            member_of[by_key[pos].index] = 0;
            member_of[by_key[next].index] = 0;
        }
    }
    std::vector<std::uint32_t> members;  // read indexes of the crowded points
    for (std::uint32_t i = 0; i < points.size(); ++i) {
        if (member_of[i] < 0) continue;
        member_of[i] = static_cast<std::int32_t>(members.size());
        members.push_back(i);
    }
    const auto m = static_cast<std::int32_t>(members.size());

    // Rows of y: the crowded points' sorted y values, a new row whenever a value lies more
    // than the band above the first value of the current row. Points within the band of
    // each other in y are then never more than one row apart, and a row is at most one
    // band high.
    std::vector<std::int32_t> row_of(members.size());
    std::int32_t rows = 0;
    {
        std::vector<keyed> by_y(members.size());
        for (std::int32_t k = 0; k < m; ++k)
            by_y[k] = {points[members[k]].y, static_cast<std::uint32_t>(k)};
        std::sort(by_y.begin(), by_y.end(),
                  [](const keyed& a, const keyed& b) { return a.value < b.value; });
        double row_start = 0.0;
        for (std::size_t k = 0; k < by_y.size(); ++k) {
            double y = by_y[k].value;
            if (k == 0 || y - row_start > kSearchBand) {
                row_start = y;
                ++rows;
            }
            row_of[by_y[k].index] = rows - 1;
        }
    }

    // Slots: the crowded points sorted by (row, key position). slot_position is ascending
    // inside each row's block [row_first[r], row_first[r + 1]).
    std::vector<std::int32_t> row_first(static_cast<std::size_t>(rows) + 1, 0);
    for (std::int32_t r : row_of) ++row_first[r + 1];
    for (std::int32_t r = 0; r < rows; ++r) row_first[r + 1] += row_first[r];
    std::vector<std::int32_t> slot_of(members.size());
    std::vector<std::int32_t> slot_position(members.size());
    {
        std::vector<std::int32_t> next(row_first.begin(), row_first.end() - 1);
        for (std::int32_t pos = 0; pos < n; ++pos) {
            std::int32_t member = member_of[by_key[pos].index];
            if (member < 0) continue;
            std::int32_t slot = next[row_of[member]]++;
            slot_of[member] = slot;
            slot_position[slot] = pos;
        }
    }

    // Per kept crowded node: its interval's upper end (for nodes left of a new point) and
    // lower end (for nodes right of it), as key positions; -1 and n mean none.
    interval_tree intervals(members.size(), n);
    position_set kept_positions(n);
    std::vector<bool> kept(points.size(), false);

    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t p = position_of[i];
        const std::int32_t member = member_of[i];
        if (member < 0) {
            kept_positions.insert(p);
            kept[i] = true;
            continue;
        }
        const coord& q = points[i];

        // Key positions whose x lies within the band: [left, p) and (p, right_end).
        auto x_at = [&](std::int32_t pos) { return by_key[pos].value; };
        std::int32_t left =
            first_near_before(x_at, p, [&](double x) { return q.x - x <= kSearchBand; });
        std::int32_t right_end =
            end_of_near_after(x_at, n, p + 1, [&](double x) { return x - q.x <= kSearchBand; });

        auto close_to_q = [&](std::size_t slot) {
            return inverse_distance(q, points[by_key[slot_position[slot]].index]) <=
                   kDuplicateDistance;
        };
        bool dropped = false;
        const std::int32_t row = row_of[member];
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
            // A node left of q is on q's way down when its interval reaches past q's
            // key; a node right of q when its interval begins before it.
            dropped = intervals.any(interval_tree::side::left, slot(l0), slot(l1), p, close_to_q) ||
                      intervals.any(interval_tree::side::right, slot(r0), slot(r1), p, close_to_q);
        }
        if (dropped) continue;

        intervals.set(static_cast<std::size_t>(slot_of[member]), kept_positions.after(p),
                      kept_positions.before(p));
        kept_positions.insert(p);
        kept[i] = true;
    }

    std::vector<std::uint32_t> result;
    for (std::int32_t pos = 0; pos < n; ++pos)
        if (kept[by_key[pos].index]) result.push_back(by_key[pos].index);
    return result;
}

}  // namespace cogo
