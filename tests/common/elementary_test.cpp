#include "common/elementary.h"

#include <gtest/gtest.h>
#include <quadmath.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

namespace e = cogo::elementary;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

std::string bits(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", x);
    return text;
}

// Every result against the function in quad precision rounded to a double: the correctly
// rounded value but for results within some 2^-60 ulp of a halfway point, which random
// arguments do not meet. So each system's build gives these same bits.
TEST(Elementary, CorrectlyRoundedOnSurveyArguments) {
    std::mt19937_64 random(2026);
    std::uniform_real_distribution<double> angle(-7, 7), coordinate(-1e5, 1e5), ratio(-4, 4);
    for (int i = 0; i < 20000; ++i) {
        double a = angle(random), x = coordinate(random), y = coordinate(random);
        double r = ratio(random);
        ASSERT_EQ(bits(e::sin(a)), bits(static_cast<double>(sinq(a)))) << bits(a);
        ASSERT_EQ(bits(e::cos(a)), bits(static_cast<double>(cosq(a)))) << bits(a);
        double sine, cosine;
        e::sin_cos(a, sine, cosine);
        ASSERT_EQ(bits(sine), bits(e::sin(a)));
        ASSERT_EQ(bits(cosine), bits(e::cos(a)));
        ASSERT_EQ(bits(e::tan(a / 2)), bits(static_cast<double>(tanq(a / 2)))) << bits(a);
        ASSERT_EQ(bits(e::atan(r)), bits(static_cast<double>(atanq(r)))) << bits(r);
        ASSERT_EQ(bits(e::atan2(y, x)), bits(static_cast<double>(atan2q(y, x))))
            << bits(y) << " " << bits(x);
        ASSERT_EQ(bits(e::hypot(x, y)), bits(static_cast<double>(hypotq(x, y))))
            << bits(x) << " " << bits(y);
    }
}

TEST(Elementary, LargeSmallAndTinyArguments) {
    for (double a : {1e-300, 3e-9, 1e-5, 0.7853981633974483, 1.5707963267948966, 3.141592653589793,
                     100.0, 12345.678, 1e8, -2.5e6}) {
        EXPECT_EQ(bits(e::sin(a)), bits(static_cast<double>(sinq(a)))) << a;
        EXPECT_EQ(bits(e::cos(a)), bits(static_cast<double>(cosq(a)))) << a;
        EXPECT_EQ(bits(e::atan(a)), bits(static_cast<double>(atanq(a)))) << a;
    }
    for (double scale : {1e-310, 1e-200, 1.0, 1e200, 1e307}) {
        EXPECT_EQ(bits(e::hypot(3 * scale, 4 * scale)),
                  bits(static_cast<double>(hypotq(3 * scale, 4 * scale))))
            << scale;
        EXPECT_EQ(bits(e::atan2(scale, 7.0)), bits(static_cast<double>(atan2q(scale, 7.0))))
            << scale;
    }
    EXPECT_EQ(e::hypot(1.0, 1e-30), 1.0);
    EXPECT_EQ(bits(e::hypot(1e308, 1e308)), bits(static_cast<double>(hypotq(1e308, 1e308))));
    EXPECT_EQ(e::hypot(1.5e308, 1.5e308), kInf);
}

struct special_case {
    double y, x, atan2;
};

// The values of C99's Annex F, which the programs' inverse and arc computations rely on.
TEST(Elementary, SpecialValuesAsTheCStandardGivesThem) {
    const double pi = 3.141592653589793, half = pi / 2, quarter = pi / 4;
    const special_case cases[] = {
        {0.0, 1.0, 0.0},
        {-0.0, 1.0, -0.0},
        {0.0, -1.0, pi},
        {-0.0, -1.0, -pi},
        {0.0, 0.0, 0.0},
        {0.0, -0.0, pi},
        {-0.0, -0.0, -pi},
        {1.0, 0.0, half},
        {-1.0, -0.0, -half},
        {kInf, 5.0, half},
        {-kInf, -5.0, -half},
        {kInf, kInf, quarter},
        {kInf, -kInf, 3 * quarter},
        {2.0, kInf, 0.0},
        {-2.0, -kInf, -pi},
    };
    for (const special_case& c : cases)
        EXPECT_EQ(bits(e::atan2(c.y, c.x)), bits(c.atan2)) << c.y << " " << c.x;
    EXPECT_TRUE(std::isnan(e::atan2(std::nan(""), 1.0)));
    EXPECT_TRUE(std::isnan(e::sin(kInf)));
    EXPECT_TRUE(std::isnan(e::cos(std::nan(""))));
    EXPECT_EQ(bits(e::sin(-0.0)), bits(-0.0));
    EXPECT_EQ(bits(e::atan(-kInf)), bits(-half));
    EXPECT_EQ(e::hypot(kInf, std::nan("")), kInf);
    EXPECT_TRUE(std::isnan(e::hypot(1.0, std::nan(""))));
}

TEST(Elementary, TenthPowersAreTheDecimalLiterals) {
    EXPECT_EQ(e::tenth_power(0), 1.0);
    EXPECT_EQ(e::tenth_power(3), 1e-3);
    EXPECT_EQ(e::tenth_power(16), 1e-16);
    EXPECT_EQ(e::tenth_power(-2), 1.0);
    EXPECT_EQ(e::tenth_power(40), 1e-16);
}

}  // namespace
