// Angle texts as the labels write them: every number of degrees, minutes and seconds has
// at least two digits, in both forms.
#include "common/angle_text.h"

#include <gtest/gtest.h>

#include "common/number_text.h"

namespace cogo {
namespace {

struct form_guard {
    explicit form_guard(int form) : saved(report_angles) { report_angles = form; }
    ~form_guard() { report_angles = saved; }
    int saved;
};

TEST(AngleText, DegreesHaveTwoDigits) {
    form_guard drawing(0);
    EXPECT_EQ(angle_text(1.25, 1), "01%%d15'");
    EXPECT_EQ(angle_text(0.0, 0), "00%%d");
    EXPECT_EQ(angle_text(5.5, 3), "05%%d30'00\"");
    EXPECT_EQ(angle_text(359.9, 0), "360%%d");
    EXPECT_EQ(bearing_text({0, 0}, {0, 1}, 0.0, 4), "N 00%%d00'00\" E");
    EXPECT_EQ(azimuth_text({0, 0}, {1, 0}, 0.0, 2), "90%%d00'");
    form_guard report(1);
    EXPECT_EQ(bearing_text({0, 0}, {0, 1}, 0.0, 3), "N 00-00-00 E");
    EXPECT_EQ(bearing_text({0, 0}, {1, -1}, 0.0, 3), "S 45-00-00 E");
    EXPECT_EQ(angle_text(29 + 59 / 60.0 + 59.7 / 3600.0, 3), "30-00-00");
    EXPECT_EQ(angle_text(45 + 30 / 60.0 + 45 / 3600.0, 5), "45-30-45.0");
}

}  // namespace
}  // namespace cogo
