// The words of a text: the runs of characters between runs of separators, which the caller's
// test names (blanks, commas...). Each word is a view into the text, so it also tells where
// the word stands.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace cogo {

template <class separator_test>
std::vector<std::string_view> words_between(std::string_view text, separator_test is_separator) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_separator(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !is_separator(text[i])) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

}  // namespace cogo
