#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/text_file.h"
#include "tests/support/temporary_file.h"

namespace cogo::platform {
namespace {

std::vector<std::string> lines_of(const std::string& bytes) {
    std::FILE* f = cogo::test::temporary_file();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    text_reader reader(f);
    std::vector<std::string> out;
    std::string line;
    while (reader.next_line(line)) out.push_back(line);
    std::fclose(f);
    return out;
}

// A Ctrl-Z that is the first byte a read brings ends the text there; no byte of the
// buffer beyond what was read may show up as a line.
TEST(TextReaderCtrlZ, AtTheVeryStartTheFileIsEmpty) {
    EXPECT_TRUE(lines_of("\x1a trailing bytes").empty());
    EXPECT_TRUE(lines_of("\x1a").empty());
}

TEST(TextReaderCtrlZ, RightAfterALineEnd) {
    using v = std::vector<std::string>;
    EXPECT_EQ(lines_of("one\n\x1atwo\n"), v{"one"});
    EXPECT_EQ(lines_of("one\r\n\x1a"), v{"one"});
    EXPECT_EQ(lines_of("one\x1atwo"), v{"one"});
}

}  // namespace
}  // namespace cogo::platform
