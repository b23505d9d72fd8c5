// The man pages as the build made them: each one lints with no message (mandoc, or groff
// with every warning on), shows under man with no warning, and a program's page says what
// its --help text says.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/scratch_drive.h"

namespace {

using cogo::test::run_options;
using cogo::test::run_program;
using cogo::test::run_result;

std::vector<std::string> pages() {
    std::vector<std::string> names;
    std::istringstream list(COGO_MAN_PAGE_LIST);
    for (std::string name; std::getline(list, name, ',');) names.push_back(name);
    return names;
}

std::string page_path(const std::string& page) { return std::string(COGO_MAN_DIR) + "/" + page; }

// Runs of blanks and line ends as one blank, and words that the formatter hyphenated at
// the end of a line (U+2010) whole again, so that text filled into lines compares.
std::string words(const std::string& text) {
    const std::string hyphen = "\u2010";
    std::istringstream in(text);
    std::string word, out;
    bool joined = false;
    while (in >> word) {
        out += (out.empty() || joined ? "" : " ") + word;
        joined = out.size() >= hyphen.size() && out.ends_with(hyphen);
        if (joined) out.resize(out.size() - hyphen.size());
    }
    return out;
}

run_result show(const std::string& path) {
    run_options options;
    options.args = {"--warnings", "-l", path};
    options.env = {{"MANWIDTH", "200"}, {"LC_ALL", "C.UTF-8"}};
    return run_program(COGO_MAN, options);
}

class man_page : public ::testing::TestWithParam<std::string> {};

TEST_P(man_page, LintsWithNoMessage) {
    const std::string path = page_path(GetParam());
    run_options options;
    if (std::string(COGO_MANDOC).size() > 0) {
        options.args = {"-T", "lint", "-W", "style", path};
        run_result r = run_program(COGO_MANDOC, options);
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.out + r.err, "");
    } else if (std::string(COGO_GROFF).size() > 0) {
        options.args = {"-ww", "-z", "-man", path};
        run_result r = run_program(COGO_GROFF, options);
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.out + r.err, "");
    } else {
        GTEST_SKIP() << "neither mandoc nor groff is installed (scripts/install-deps.sh)";
    }
}

TEST_P(man_page, ShowsUnderManWithNoWarning) {
    if (std::string(COGO_MAN).empty()) GTEST_SKIP() << "man is not installed";
    const std::string& page = GetParam();
    run_result r = show(page_path(page));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
    std::string name = page.substr(0, page.rfind('.'));
    EXPECT_NE(r.out.find("NAME\n       " + name + " - "), std::string::npos) << r.out;
    // The gzipped page that is installed shows the same.
    run_result gzipped = show(page_path(page) + ".gz");
    EXPECT_EQ(gzipped.out, r.out);
}

INSTANTIATE_TEST_SUITE_P(EveryPage, man_page, ::testing::ValuesIn(pages()), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name)
        if (c == '-' || c == '.') c = '_';
    return name;
});

// The help text of each page made from one: every command line of its usage in the
// SYNOPSIS, run as "cogo <program>", and every paragraph's words in the page.
TEST(ManPagesFromHelp, SayWhatTheHelpSays) {
    if (std::string(COGO_MAN).empty()) GTEST_SKIP() << "man is not installed";
    for (const std::string& page : pages()) {
        if (page.size() < 2 || page.substr(page.size() - 2) != ".1") continue;
        std::string name = page.substr(0, page.size() - 2);
        std::string program = name == "cogo" ? "cogo" : name.substr(5);
        std::string help = cogo::test::read_file(
            program == "cogo" ? std::string(COGO_FRONT_HELP)
                              : std::string(COGO_SOURCE_DIR) + "/docs/help/" + program + ".txt");
        ASSERT_FALSE(help.empty()) << page;
        std::string shown = words(show(page_path(page)).out);

        std::istringstream usage(help.substr(0, help.find("\n\n")));
        for (std::string line; std::getline(usage, line);) {
            bool first = line.rfind("usage:", 0) == 0 || line.rfind("Usage:", 0) == 0;
            std::string command = words(first ? line.substr(6) : line);
            std::string in_page =
                program == "cogo" ? command : "cogo " + command;  // run through cogo
            EXPECT_NE(shown.find(in_page), std::string::npos) << page << ": " << in_page;
        }
        std::size_t end_of_usage = help.find("\n\n");
        std::istringstream rest(help.substr(end_of_usage));
        for (std::string line; std::getline(rest, line);) {
            std::string text = words(line);
            // Every line's words, bar the section headings, which the page writes in capitals.
            if (text.empty() || text.back() == ':') continue;
            EXPECT_NE(shown.find(text), std::string::npos) << page << ": " << text;
        }
    }
}

}  // namespace
