#include "common/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cogo;

TEST(InverseAzimuth, QuadrantsAndAxes) {
    struct {
        coord to;
        double expected;
    } cases[] = {
        {{1, 1}, kPi / 4},      {{-1, 1}, 3 * kPi / 4}, {{-1, -1}, 5 * kPi / 4},
        {{1, -1}, 7 * kPi / 4}, {{0, 0}, 0.0},          {{1, 0}, 0.0},
        {{0, 1}, kPi / 2},      {{-1, 0}, kPi},         {{0, -1}, 3 * kPi / 2},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(inverse_azimuth({0, 0}, c.to), c.expected) << c.to.x << "," << c.to.y;
    }
}

TEST(InverseDistance, IsHypotWithoutOverflow) {
    EXPECT_DOUBLE_EQ(inverse_distance({0, 0}, {3, 4}), 5.0);
    EXPECT_DOUBLE_EQ(inverse_distance({-1e300, 0}, {1e300, 0}), 2e300);
}

TEST(PolarPoint, ForwardAndInPlace) {
    coord out;
    polar_point(out, {10, 20}, kPi / 2, 5);
    EXPECT_NEAR(out.x, 10, 1e-12);
    EXPECT_DOUBLE_EQ(out.y, 25);
    coord same{10, 20};
    polar_point(same, same, 0, 5);
    EXPECT_DOUBLE_EQ(same.x, 15);
    EXPECT_DOUBLE_EQ(same.y, 20);
}

TEST(TransformBack, IdentityRotationAndBasePoint) {
    coord out;
    transform_back(out, {12.5, 34.5}, {7, 8}, {7, 8}, 0);
    EXPECT_NEAR(out.x, 12.5, 1e-12);
    EXPECT_NEAR(out.y, 34.5, 1e-12);

    transform_back(out, {1, 0}, {0, 0}, {100, 200}, kPi / 2);
    EXPECT_NEAR(out.x, 100, 1e-9);
    EXPECT_NEAR(out.y, 199, 1e-9);

    transform_back(out, {5, 6}, {5, 6}, {100, 200}, 0.3);
    EXPECT_NEAR(out.x, 100, 1e-12);
    EXPECT_NEAR(out.y, 200, 1e-12);
}
