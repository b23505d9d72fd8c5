// The source drive argument: a drive letter A or B with an optional colon, nothing else.
#include "install/file_copy.h"

#include <gtest/gtest.h>

namespace cogo::install {
namespace {

TEST(SourceDrive, OnlyALetterAOrBWithOptionalColon) {
    struct case_t {
        const char* argument;
        const char* drive;
    } cases[] = {
        {"a", "a:"},  {"A", "A:"}, {"b", "b:"},   {"B:", "B:"},   {"a:", "a:"}, {"C", ""},
        {"c:", ""},   {"", ""},    {":", ""},     {"ab", ""},     {"a::", ""},  {"a:\\", ""},
        {"a:/", ""},  {"a;", ""},  {"a:;ls", ""}, {"a$(id)", ""}, {"`id`", ""}, {"a|id", ""},
        {"a&id", ""}, {"a\n", ""}, {"A:x", ""},   {"1", ""},      {" a", ""},   {"a ", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(source_drive(c.argument), c.drive) << c.argument;
}

}  // namespace
}  // namespace cogo::install
