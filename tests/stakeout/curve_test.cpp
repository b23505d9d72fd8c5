#include "stakeout/curve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/angle_text.h"
#include "common/number_text.h"

namespace cogo::stake {
namespace {

constexpr double kDeg = kPi / 180.0;

coord at(const coord& centre, double degrees, double r) {
    coord p;
    polar_point(p, centre, degrees * kDeg, r);
    return p;
}

struct station_case {
    double station;
    double interval;
    const char* text;
};

TEST(StationText, WorkedExamplesAndRules) {
    const station_case cases[] = {
        {250, 100, "2+50      "},
        {205, 100, "2+05      "},
        {299.999, 100, "3+00      "},
        {234.5, 100, "2+34.50   "},
        {5, 1000, "0+005     "},
        {45, 1000, "0+045     "},
        {234, 1000, "0+234     "},
        {-50, 100, "-1+50     "},
        {1300, 100, "13+00     "},
        {0, 100, "0+00      "},
        {-0.001, 100, "0+00      "},
        {100, 100, "1+00      "},
        {1250.25, 1000, "1+250.25  "},
        // The remainder rounds up to 10.00 or 100.00: the leading zeros follow what is
        // printed.
        {209.996, 100, "2+10.00   "},
        {1009.996, 1000, "1+010.00  "},
        {1099.996, 1000, "1+100.00  "},
        // Longer texts are kept whole.
        {1234567.5, 100, "12345+67.50"},
    };
    for (const station_case& c : cases)
        EXPECT_EQ(station_text(c.station, c.interval, 2), c.text) << c.station;
}

// Every positive interval is used as given; only 0 and negative ones are replaced by 100.
TEST(StationText, EveryPositiveIntervalIsUsedAsGiven) {
    const station_case cases[] = {
        // 12.34 / 0.1 is 123 and 0.04 more; the remainder below 10 gets one zero.
        {12.34, 0.1, "123+00.04 "}, {1.3, 0.25, "5+00.05   "},
        {1300, 0.5, "2600+00   "},  {1300.75, 0.5, "2601+00.25"},
        {12.5, 1, "12+00.50  "},    {1250, 100, "12+50     "},
        {234.5, 100, "2+34.50   "}, {45, 1000, "0+045     "},
        {1250, 0, "12+50     "},  // 0 would divide by zero: 100 instead
        {250, -5, "2+50      "},  // so would a negative interval
    };
    for (const station_case& c : cases)
        EXPECT_EQ(station_text(c.station, c.interval, 2), c.text)
            << c.station << " at " << c.interval;
    EXPECT_EQ(usable_interval(0.1), 0.1);
    EXPECT_EQ(usable_interval(20), 20);
}

TEST(StationText, StationsBeyondTheOldSixteenBitRange) {
    EXPECT_EQ(station_text(4000000, 100, 2), "40000+00  ");
}

TEST(CurveElements, IncludedAngleAcrossEast) {
    coord centre{1000, 2000};
    curve_elements c;
    ASSERT_EQ(compute_curve(at(centre, 350, 100), centre, at(centre, 20, 100), c), curve_check::ok);
    EXPECT_NEAR(c.included, 30 * kDeg, 1e-12);
    EXPECT_NEAR(c.length, 100 * 30 * kDeg, 1e-9);
    EXPECT_FALSE(c.clockwise);
}

TEST(CurveElements, PiAndTangent) {
    // A quarter circle: the P.I. is at the corner of the square over the two radii.
    coord centre{0, 0};
    curve_elements c;
    ASSERT_EQ(compute_curve({100, 0}, centre, {0, 100}, c), curve_check::ok);
    EXPECT_NEAR(c.pi.x, 100, 1e-9);
    EXPECT_NEAR(c.pi.y, 100, 1e-9);
    EXPECT_NEAR(c.t_dir, kPi / 2, 1e-12);
    EXPECT_NEAR(c.chord, std::sqrt(2.0) * 100, 1e-9);
    EXPECT_FALSE(c.clockwise);
    ASSERT_EQ(compute_curve({0, 100}, centre, {100, 0}, c), curve_check::ok);
    EXPECT_TRUE(c.clockwise);
    // Due east; the inverse may give 2pi for a direction a hair below east.
    EXPECT_NEAR(std::sin(c.t_dir), 0, 1e-12);
    EXPECT_NEAR(std::cos(c.t_dir), 1, 1e-12);
}

TEST(CurveElements, Failures) {
    curve_elements c;
    EXPECT_EQ(compute_curve({5, 5}, {5, 5}, {10, 5}, c), curve_check::zero_radius);
    EXPECT_EQ(compute_curve({10, 0}, {0, 0}, {20, 0}, c), curve_check::zero_angle);
    EXPECT_EQ(compute_curve({10, 0}, {0, 0}, {10, 0}, c), curve_check::zero_angle);
}

TEST(ArcDirection, AgreesWithTheProbeWhereItIsRight) {
    coord centre{500, 700};
    for (double start = 0; start < 360; start += 37) {
        for (double included = 1; included < 120; included += 7) {
            for (int sense : {1, -1}) {
                coord pc = at(centre, start, 80), pt = at(centre, start + sense * included, 80);
                curve_elements c;
                ASSERT_EQ(compute_curve(pc, centre, pt, c), curve_check::ok);
                EXPECT_EQ(c.clockwise, sense < 0) << start << " " << included;
                EXPECT_EQ(c.clockwise, arc_is_clockwise_by_probe(pc, centre, pt, c))
                    << start << " " << included;
            }
        }
    }
}

TEST(ArcDirection, LargeCounterClockwiseCurves) {
    coord centre{0, 0};
    for (double included : {121.0, 150.0, 179.0}) {
        coord pc = at(centre, 10, 50), pt = at(centre, 10 + included, 50);
        curve_elements c;
        ASSERT_EQ(compute_curve(pc, centre, pt, c), curve_check::ok);
        EXPECT_FALSE(c.clockwise) << included;
        // The probe of the first version takes these for clockwise ones.
        EXPECT_TRUE(arc_is_clockwise_by_probe(pc, centre, pt, c)) << included;
        // A quarter of the way along, the point lies on the arc between P.C. and P.T.
        coord q = point_on_arc(centre, c, c.length / 4);
        EXPECT_NEAR(inverse_azimuth(centre, q), (10 + included / 4) * kDeg, 1e-9);
    }
}

TEST(ArcDirection, HalfCircleTangentIsAtRightAnglesToTheRadius) {
    coord centre{0, 0};
    curve_elements c;
    ASSERT_EQ(compute_curve({100, 0}, centre, {-100, 0}, c), curve_check::ok);
    EXPECT_FALSE(c.has_pi);
    EXPECT_TRUE(c.clockwise);
    EXPECT_NEAR(c.t_dir, 3 * kPi / 2, 1e-12);  // due south from the P.C.
    coord q = point_on_arc(centre, c, c.length / 2);
    EXPECT_NEAR(q.x, 0, 1e-9);
    EXPECT_NEAR(q.y, -100, 1e-9);
    tangent_offset t = tangent_offset_of({100, 0}, c, q);
    EXPECT_NEAR(t.tangent, 100, 1e-9);
    EXPECT_NEAR(t.offset, 100, 1e-9);
}

TEST(TangentOffsets, RSinAndROneMinusCos) {
    coord centre{200, 300};
    const double r = 150;
    for (int sense : {1, -1}) {
        coord pc = at(centre, 30, r), pt = at(centre, 30 + sense * 100, r);
        curve_elements c;
        ASSERT_EQ(compute_curve(pc, centre, pt, c), curve_check::ok);
        for (double theta : {5.0, 45.0, 90.0, 100.0}) {
            coord p = at(centre, 30 + sense * theta, r);
            tangent_offset t = tangent_offset_of(pc, c, p);
            EXPECT_NEAR(t.tangent, r * std::sin(theta * kDeg), 1e-9) << theta;
            EXPECT_NEAR(t.offset, r * (1 - std::cos(theta * kDeg)), 1e-9) << theta;
        }
    }
}

TEST(FullStations, FirstStationAndCount) {
    EXPECT_DOUBLE_EQ(first_full_station_distance(1280, 50), 20);  // 13+00
    EXPECT_DOUBLE_EQ(first_full_station_distance(1250, 50), 50);  // 13+00 as well
    EXPECT_DOUBLE_EQ(full_station_count(1280, 50, 200), 4);       // 1300 1350 1400 1450
    EXPECT_DOUBLE_EQ(full_station_count(1280, 50, 19), 0);
    EXPECT_GT(full_station_count(0, 1e-300, 100), kMaxFullStations);
    EXPECT_GT(full_station_count(0, 0, 100), kMaxFullStations);
}

}  // namespace
}  // namespace cogo::stake
