#include "common/plat_file.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "common/words.h"
#include "platform/text_file.h"

namespace cogo {
namespace {

bool is_separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// A whole number of at most ten digits (the width of the points file's number field).
std::optional<unsigned long long> range_end(std::string_view text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    unsigned long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool is_arc_word(std::string_view word) {
    if (word.size() < 2 || (word.front() != 'C' && word.front() != 'c')) return false;
    return true;
}

}  // namespace

std::vector<plat_side> sides_of(const plat_figure& figure) {
    std::vector<plat_side> sides;
    const auto& c = figure.corners;
    if (c.size() < 2) return sides;
    for (std::size_t i = 0; i + 1 < c.size(); ++i)
        sides.push_back({c[i].point, c[i + 1].point, c[i + 1].arc_in});
    if (figure.kind == figure_kind::lot)
        sides.push_back({c.back().point, c.front().point, c.front().arc_in});
    return sides;
}

bool is_plat_lot_name(std::string_view name) {
    return !name.empty() && name.size() <= kMaxLotName && name.find_first_of(":#") == name.npos &&
           trim(name) == name && name != kPlatLineWord;
}

void plat_parser::add_line(std::string_view text) {
    ++line_;
    auto problem = [this](std::string what) { problems_.push_back({line_, std::move(what)}); };
    text = trim(text.substr(0, text.find('#')));
    if (text.empty()) return;
    std::size_t colon = text.find(':');
    if (colon == text.npos) {
        problem("no colon: a lot is written <name>: <corners>, a line line: <points>");
        return;
    }
    plat_figure figure;
    figure.line = line_;
    figure.name = std::string(trim(text.substr(0, colon)));
    figure.kind = figure.name == kPlatLineWord ? figure_kind::line : figure_kind::lot;
    const bool lot = figure.kind == figure_kind::lot;
    if (lot) {
        if (figure.name.empty())
            problem("a lot needs a name before its colon");
        else if (figure.name.size() > kMaxLotName)
            problem("the lot name " + figure.name + " is longer than " +
                    std::to_string(kMaxLotName) + " characters");
        auto [earlier, fresh] = lot_lines_.emplace(figure.name, line_);
        if (!fresh && !figure.name.empty())
            problem("the lot name " + figure.name + " is given twice (first on line " +
                    std::to_string(earlier->second) + ")");
    }

    std::optional<plat_arc> pending;
    bool too_many = false;
    auto add_corner = [&](std::string point) {
        if (figure.corners.size() >= kMaxFigureCorners) {
            if (!too_many) problem("more than " + std::to_string(kMaxFigureCorners) + " corners");
            too_many = true;
            return;
        }
        figure.corners.push_back({std::move(point), std::exchange(pending, std::nullopt)});
    };
    for (std::string_view word : words_between(text.substr(colon + 1), is_separator)) {
        if (too_many) break;
        std::size_t hyphen = word.find('-');
        if (hyphen != word.npos) {
            auto first = range_end(word.substr(0, hyphen));
            auto last = range_end(word.substr(hyphen + 1));
            if (!first || !last) {
                problem("the range " + std::string(word) + " is not two whole numbers a-b");
                continue;
            }
            const bool up = *first <= *last;
            for (unsigned long long n = *first;; up ? ++n : --n) {
                add_corner(std::to_string(n));
                if (n == *last || too_many) break;
            }
            continue;
        }
        if (is_arc_word(word)) {
            char side = word.back();
            std::string centre(word.substr(1, word.size() - 2));
            if (side != 'R' && side != 'r' && side != 'L' && side != 'l') {
                problem(std::string(word) +
                        ": an arc centre ends in R (turning right) or L (turning left)");
                continue;
            }
            if (centre.empty()) {
                problem(std::string(word) + ": an arc centre needs its point number");
                continue;
            }
            if (pending) problem(std::string(word) + ": two arc centres in a row");
            pending = plat_arc{centre, side == 'R' || side == 'r' ? turn::right : turn::left};
            continue;
        }
        add_corner(std::string(word));
    }
    if (pending)
        problem(lot ? "an arc centre at the end has no corner after it (an arc before the first "
                      "corner makes the closing side an arc)"
                    : "an arc centre at the end has no point after it");
    if (!lot && !figure.corners.empty() && figure.corners.front().arc_in)
        problem("a line cannot begin with an arc: its first point has no side before it");

    if (lot) {
        if (figure.corners.size() < 3)
            problem("a lot needs three corners or more, " + std::to_string(figure.corners.size()) +
                    (figure.corners.size() == 1 ? " is given" : " are given"));
        std::map<std::string_view, bool> seen;
        for (std::size_t i = 0; i < figure.corners.size(); ++i) {
            if (!seen.emplace(figure.corners[i].point, true).second) {
                problem("corner " + figure.corners[i].point + " is given twice in lot " +
                        figure.name);
                break;
            }
        }
    } else if (figure.corners.size() < 2) {
        problem("a line needs two points or more");
    }
    file_.figures.push_back(std::move(figure));
}

plat_file parse_plat_text(std::string_view text, std::vector<plat_problem>& problems) {
    plat_parser parser;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        parser.add_line(text.substr(0, end));
        if (end == text.npos) break;
        text.remove_prefix(end + 1);
    }
    problems.insert(problems.end(), parser.problems().begin(), parser.problems().end());
    return parser.file();
}

bool read_plat_file(std::FILE* file, plat_file& out, std::vector<plat_problem>& problems) {
    constexpr std::size_t kBuffer = 1 << 20;
    platform::text_reader reader(file, kBuffer, platform::text_reader::overlong::cut);
    plat_parser parser;
    std::string_view line;
    std::size_t number = 0;
    while (reader.next_line(line)) {
        ++number;
        if (line.size() >= kBuffer - 2) {
            problems.push_back(
                {number, "a line longer than " + std::to_string(kBuffer - 3) + " characters"});
            parser.add_line("");
            continue;
        }
        parser.add_line(line);
    }
    problems.insert(problems.end(), parser.problems().begin(), parser.problems().end());
    std::stable_sort(problems.begin(), problems.end(),
                     [](const plat_problem& a, const plat_problem& b) { return a.line < b.line; });
    out = parser.file();
    if (std::ferror(file)) {
        problems.push_back({number, "the file could not be read to its end"});
        return false;
    }
    return true;
}

std::string plat_line(const plat_figure& figure) {
    std::string out = figure.kind == figure_kind::line ? std::string(kPlatLineWord) : figure.name;
    out += ':';
    for (const plat_corner& corner : figure.corners) {
        if (corner.arc_in)
            out += " C" + corner.arc_in->centre +
                   (corner.arc_in->direction == turn::right ? "R" : "L");
        out += ' ';
        out += corner.point;
    }
    return out;
}

}  // namespace cogo
