// point_tree_order against a plain model of the tree it stands for: an unbalanced search
// tree built node by node, walked without recursion, on inputs chosen to stress every
// way the two could differ (chains, equal x, clusters of near-duplicates, points at the
// exact duplicate distance, far separators that keep close points apart).
#include "nodedxf/point_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/geometry.h"

namespace cogo {
namespace {

// The tree as the drawing defines it.
struct model_node {
    coord p;
    std::uint32_t index;
    model_node* left = nullptr;
    model_node* right = nullptr;
};

std::vector<std::uint32_t> model_order(const std::vector<coord>& points) {
    std::vector<model_node> nodes;
    nodes.reserve(points.size());  // addresses stay put
    model_node* root = nullptr;
    for (std::uint32_t i = 0; i < points.size(); ++i) {
        const coord& p = points[i];
        model_node** link = &root;
        bool dropped = false;
        while (*link != nullptr) {
            model_node* node = *link;
            if (inverse_distance(p, node->p) <= 0.00001) {
                dropped = true;
                break;
            }
            link = node->p.x > p.x ? &node->left : &node->right;
        }
        if (dropped) continue;
        nodes.push_back(model_node{p, i});
        *link = &nodes.back();
    }
    // In order: left subtree, node, right subtree.
    std::vector<std::uint32_t> out;
    std::vector<model_node*> stack;
    model_node* at = root;
    while (at != nullptr || !stack.empty()) {
        while (at != nullptr) {
            stack.push_back(at);
            at = at->left;
        }
        at = stack.back();
        stack.pop_back();
        out.push_back(at->index);
        at = at->right;
    }
    return out;
}

using generator = std::function<std::vector<coord>(std::mt19937_64&, int)>;

double uniform(std::mt19937_64& rng, double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
}

void shuffle(std::vector<coord>& v, std::mt19937_64& rng) { std::shuffle(v.begin(), v.end(), rng); }

void sort_by_x(std::vector<coord>& v) {
    std::stable_sort(v.begin(), v.end(), [](const coord& a, const coord& b) { return a.x < b.x; });
}

// Points near each other on a lattice of 1e-6, some exactly 1e-5 apart.
std::vector<coord> lattice(std::mt19937_64& rng, int n, int span) {
    std::uniform_int_distribution<int> step(0, span);
    std::vector<coord> v;
    for (int i = 0; i < n; ++i) v.push_back({step(rng) * 1e-6, step(rng) * 1e-6});
    return v;
}

// Separators far away in y first, then close points between them: close points that are
// not on each other's way down, so that several of them are kept.
std::vector<coord> separated(std::mt19937_64& rng, int n) {
    std::vector<coord> v;
    int k = n / 2;
    for (int i = 0; i < k; ++i) v.push_back({(i + 0.5) * 1e-6, 100.0 + i});
    shuffle(v, rng);
    std::vector<coord> close;
    for (int i = 0; i <= k; ++i) close.push_back({i * 1e-6, uniform(rng, 0, 3e-6)});
    shuffle(close, rng);
    v.insert(v.end(), close.begin(), close.end());
    return v;
}

struct tree_case {
    std::string name;
    generator make;
};

std::vector<tree_case> cases() {
    return {
        {"uniform",
         [](auto& rng, int n) {
             std::vector<coord> v;
             for (int i = 0; i < n; ++i) v.push_back({uniform(rng, 0, 1), uniform(rng, 0, 1)});
             return v;
         }},
        {"tiny_square",
         [](auto& rng, int n) {
             std::vector<coord> v;
             for (int i = 0; i < n; ++i)
                 v.push_back({uniform(rng, 0, 6e-5), uniform(rng, 0, 6e-5)});
             return v;
         }},
        {"sorted_chain_near",
         [](auto& rng, int n) {
             std::vector<coord> v;
             for (int i = 0; i < n; ++i) v.push_back({i * 3e-6, uniform(rng, 0, 4e-5)});
             return v;
         }},
        {"sorted_distinct",
         [](auto& rng, int n) {
             std::vector<coord> v;
             for (int i = 0; i < n; ++i) v.push_back({i * 0.25, uniform(rng, -1, 1)});
             sort_by_x(v);
             return v;
         }},
        {"reversed_near",
         [](auto& rng, int n) {
             std::vector<coord> v;
             for (int i = 0; i < n; ++i) v.push_back({(n - i) * 4e-6, uniform(rng, 0, 3e-5)});
             return v;
         }},
        {"equal_x_far_y",
         [](auto& rng, int n) {
             std::vector<coord> v;
             for (int i = 0; i < n; ++i)
                 v.push_back({std::floor(uniform(rng, 0, 3)) * 1e-5, i * 7e-6});
             if (rng() & 1) shuffle(v, rng);
             return v;
         }},
        {"equal_x_lattice_y",
         [](auto& rng, int n) {
             std::uniform_int_distribution<int> y(0, 40);
             std::vector<coord> v;
             for (int i = 0; i < n; ++i) v.push_back({0.0, y(rng) * 5e-6});
             return v;
         }},
        {"lattice_shuffled", [](auto& rng, int n) { return lattice(rng, n, 60); }},
        {"lattice_sorted",
         [](auto& rng, int n) {
             auto v = lattice(rng, n, 60);
             sort_by_x(v);
             return v;
         }},
        {"exact_grid_1e-5",
         [](auto& rng, int n) {
             std::uniform_int_distribution<int> step(0, 30);
             std::vector<coord> v;
             for (int i = 0; i < n; ++i) v.push_back({step(rng) * 0.00001, step(rng) * 0.00001});
             return v;
         }},
        {"clusters",
         [](auto& rng, int n) {
             std::vector<coord> v;
             while (static_cast<int>(v.size()) < n) {
                 coord c{uniform(rng, 0, 10), uniform(rng, 0, 10)};
                 int size = 1 + static_cast<int>(rng() % 40);
                 for (int k = 0; k < size; ++k)
                     v.push_back(
                         {c.x + uniform(rng, -1e-5, 1e-5), c.y + uniform(rng, -1e-5, 1e-5)});
             }
             v.resize(n);
             if (rng() % 3 == 0)
                 sort_by_x(v);
             else if (rng() % 2 == 0)
                 shuffle(v, rng);
             return v;
         }},
        {"separated", [](auto& rng, int n) { return separated(rng, n); }},
        {"mostly_alone",
         [](auto& rng, int n) {
             // Most points have nobody in the box around them, yet share an x with points
             // far away in y that bound the crowded ones' intervals.
             std::vector<coord> v;
             for (int i = 0; i < n; ++i)
                 v.push_back({static_cast<double>(rng() % (n / 4 + 1)) * 1e-5,
                              static_cast<double>(rng() % 4) * 0.5 + (rng() % 3) * 4e-6});
             if (rng() % 2 == 0) sort_by_x(v);
             return v;
         }},
        {"zigzag",
         [](auto& rng, int n) {
             std::vector<coord> v;
             for (int i = 0; i < n / 2; ++i) {
                 v.push_back({i * 2e-6, uniform(rng, 0, 2e-5)});
                 v.push_back({(n - i) * 2e-6, uniform(rng, 0, 2e-5)});
             }
             return v;
         }},
        {"repeats",
         [](auto& rng, int n) {
             std::vector<coord> base;
             for (int i = 0; i < 20; ++i)
                 base.push_back({uniform(rng, 0, 1e-4), uniform(rng, 0, 1e-4)});
             std::vector<coord> v;
             for (int i = 0; i < n; ++i) v.push_back(base[rng() % base.size()]);
             return v;
         }},
        {"large_magnitudes",
         [](auto& rng, int n) {
             std::vector<coord> v;
             for (int i = 0; i < n; ++i)
                 v.push_back({1e10 + (rng() % 50) * 1e-6, -1e9 + (rng() % 50) * 1e-6});
             return v;
         }},
        {"huge_and_signed_zero",
         [](auto& rng, int n) {
             const double pick[] = {0.0, -0.0, 1e-5, -1e-5, 1e300, -1e300, 5e-324, 2e-5};
             std::vector<coord> v;
             for (int i = 0; i < n; ++i) v.push_back({pick[rng() % 8], pick[rng() % 8]});
             return v;
         }},
    };
}

TEST(PointTree, MatchesTheModelTreeOnEveryKindOfInput) {
    for (const tree_case& c : cases()) {
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            std::mt19937_64 rng(seed * 7919 + c.name.size());
            int n = 200 + static_cast<int>(rng() % 1800);
            std::vector<coord> points = c.make(rng, n);
            ASSERT_EQ(point_tree_order(points), model_order(points))
                << c.name << " seed " << seed << " n " << points.size();
        }
    }
}

TEST(PointTree, LongSortedChainMatchesTheModel) {
    // Sorted input: the model is one chain 5000 deep; some points repeat their neighbour.
    std::mt19937_64 rng(42);
    std::vector<coord> points;
    for (int i = 0; i < 5000; ++i) points.push_back({i * 6e-6, (rng() % 4) * 4e-6});
    std::vector<coord> reversed(points.rbegin(), points.rend());
    auto sorted_result = point_tree_order(points);
    EXPECT_EQ(sorted_result, model_order(points));
    EXPECT_LT(sorted_result.size(), points.size());
    EXPECT_EQ(point_tree_order(reversed), model_order(reversed));
}

TEST(PointTree, KeepsClosePointsThatAreNotOnEachOthersWay) {
    // The rule is about the way down, not about all points: the separated input keeps
    // points within 0.00001 of each other, which a plain nearest-point rule would drop.
    std::mt19937_64 rng(3);
    std::vector<coord> points = separated(rng, 400);
    auto kept = point_tree_order(points);
    ASSERT_EQ(kept, model_order(points));
    int close_pairs = 0;
    for (std::size_t a = 0; a < kept.size(); ++a)
        for (std::size_t b = a + 1; b < kept.size(); ++b)
            if (inverse_distance(points[kept[a]], points[kept[b]]) <= 0.00001) ++close_pairs;
    EXPECT_GT(close_pairs, 100);
}

TEST(PointTree, SmallCasesByHand) {
    struct hand_case {
        std::vector<coord> points;
        std::vector<std::uint32_t> kept;
    };
    const hand_case table[] = {
        {{}, {}},
        {{{5, 0}, {1, 0}, {5, 2}}, {1, 0, 2}},
        {{{2, 2}, {2, 2}, {2, 2}}, {0}},
        {{{0, 0}, {0.00001, 0}}, {0}},
        {{{0, 0}, {0.00002, 0}}, {0, 1}},
        {{{0, 0}, {0, -0.00001}}, {0}},
        // (0) lies between (1) and (2) in x, far away in y. (1) and (2) are 0.00001
        // apart yet both stay: (1) went left of (0), (2) goes right of it.
        {{{0.000005, 100}, {0, 0}, {0.00001, 0}}, {1, 0, 2}},
        // Equal x stay in the order read.
        {{{3, 9}, {3, 1}, {3, 5}, {1, 0}}, {3, 0, 1, 2}},
    };
    for (const hand_case& c : table) {
        EXPECT_EQ(point_tree_order(c.points), c.kept);
        EXPECT_EQ(model_order(c.points), c.kept);
    }
}

}  // namespace
}  // namespace cogo
