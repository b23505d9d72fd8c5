// Two behaviours of the shared layer that the lot report depends on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/formatting.h"
#include "platform/text_file.h"

namespace cogo {
namespace {

TEST(AngleTextDegrees, AreWrittenWithTwoDigits) {
    int saved = report_angles;
    report_angles = 0;
    EXPECT_EQ(angle_text(1.25, 1), "01%%d15'");
    report_angles = 1;
    EXPECT_EQ(angle_text(5.0, 0), "05");
    EXPECT_EQ(angle_text(0.0, 3), "00-00-00");
    EXPECT_EQ(angle_text(9.5, 5), "09-30-00.0");
    EXPECT_EQ(bearing_text({0, 0}, {0, 1}, 0.0, 3), "N 00-00-00 E");
    report_angles = saved;
}

std::FILE* file_with(const std::string& bytes) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

TEST(TextReaderEnd, ReportsTheEndAsFeofWould) {
    std::string line;
    {
        std::FILE* f = file_with("END\n");
        platform::text_reader r(f);
        ASSERT_TRUE(r.next_line(line));
        EXPECT_FALSE(r.at_end());  // the LF was the last byte, but no read met the end yet
        EXPECT_FALSE(r.next_line(line));
        EXPECT_TRUE(r.at_end());
        r.rewind();
        EXPECT_FALSE(r.at_end());
        std::fclose(f);
    }
    {
        std::FILE* f = file_with("a\r\nEND");
        platform::text_reader r(f);
        ASSERT_TRUE(r.next_line(line));
        EXPECT_FALSE(r.at_end());
        ASSERT_TRUE(r.next_line(line));
        EXPECT_EQ(line, "END");
        EXPECT_TRUE(r.at_end());
        std::fclose(f);
    }
    {
        std::FILE* f = file_with(
            "a\n\x1a"
            "b\n");
        platform::text_reader r(f);
        ASSERT_TRUE(r.next_line(line));
        EXPECT_FALSE(r.next_line(line));
        EXPECT_TRUE(r.at_end());
        std::fclose(f);
    }
}

}  // namespace
}  // namespace cogo
