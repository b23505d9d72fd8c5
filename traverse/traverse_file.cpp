#include "traverse/traverse_file.h"

#include <map>

#include "common/angle_reader.h"
#include "common/words.h"
#include "machine/cp437.h"
#include "machine/numbers.h"

namespace cogo::traverse {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::optional<angle_type> angle_type_of(std::string_view word) {
    if (word.size() == 1 && word[0] >= '1' && word[0] <= '6')
        return static_cast<angle_type>(word[0] - '0');
    return std::nullopt;
}

std::string quoted(std::string_view word) { return "\"" + std::string(word) + "\""; }

// What keeps a word from being a point number of the points file; empty when it can be one.
std::string point_number_problem(std::string_view number) {
    if (number.size() > kPointNumberWidth)
        return "the point number " + std::string(number) + " is longer than " +
               std::to_string(kPointNumberWidth) + " characters";
    // Printable ASCII: the same bytes in code page 437, and none that a terminal acts on.
    for (char c : number)
        if (c < '!' || c > '~') return "the point number " + quoted(number) + " is not plain ASCII";
    return {};
}

}  // namespace

std::optional<observed_angle> read_observed_angle(angle_type type,
                                                  const std::vector<std::string_view>& words,
                                                  std::size_t first, std::size_t& taken,
                                                  std::string& why) {
    taken = 0;
    if (first >= words.size()) {
        why = "the angle is missing";
        return std::nullopt;
    }
    observed_angle angle{type, 0.0};
    if (type == angle_type::bearing) {
        // "N 45-30-00 E" as three words, or "N45-30-00E" as one.
        std::string text(words[first]);
        taken = 1;
        if (text.size() == 1 && first + 2 < words.size()) {
            text += " " + std::string(words[first + 1]) + " " + std::string(words[first + 2]);
            taken = 3;
        }
        std::optional<double> azimuth = read_bearing_text(text);
        if (!azimuth) {
            why = "the bearing " + quoted(text) + " is not of the form N 45-30-00 E";
            return std::nullopt;
        }
        angle.degrees = *azimuth;
        return angle;
    }
    taken = 1;
    std::optional<double> degrees = read_angle_text(words[first]);
    if (!degrees) {
        why = "the angle " + quoted(words[first]) +
              " is not of the form DDD-MM-SS (below 360 degrees, minutes and seconds below 60)";
        return std::nullopt;
    }
    angle.degrees = *degrees;
    return angle;
}

void traverse_reader::problem(std::size_t number, std::string what) {
    problems_.push_back({number, std::move(what)});
}

void traverse_reader::take_line(std::size_t number, std::string_view text) {
    // The words and where each begins (for the description, which keeps its blanks).
    std::vector<std::string_view> words = words_between(text, is_blank);
    if (words.empty() || words[0][0] == '#') return;
    if (closed_) {
        problem(number, angle_type_of(words[0]) ? "a leg after close" : "a line after close");
        return;
    }
    if (words[0] == "start") {
        take_start(number, words);
        return;
    }
    if (!started_) {
        // Told once; the lines up to the start are passed over.
        if (!told_no_start_)
            problem(number, "the traverse must begin with start <occupied> [<backsight>]");
        told_no_start_ = true;
        return;
    }
    if (words[0] == "close")
        take_close(number, words);
    else
        take_leg(number, text, words);
}

void traverse_reader::take_start(std::size_t number, const std::vector<std::string_view>& words) {
    if (started_) {
        problem(number, "a second start");
        return;
    }
    started_ = true;
    plan_.start_line = number;
    if (words.size() < 2 || words.size() > 3) {
        problem(number, "start wants <occupied> [<backsight>]");
        return;
    }
    for (std::size_t i = 1; i < words.size(); ++i)
        if (std::string why = point_number_problem(words[i]); !why.empty()) problem(number, why);
    plan_.occupied = std::string(words[1]);
    if (words.size() == 3) plan_.backsight = std::string(words[2]);
}

void traverse_reader::take_leg(std::size_t number, std::string_view text,
                               const std::vector<std::string_view>& words) {
    std::optional<angle_type> type = angle_type_of(words[0]);
    if (!type) {
        problem(number, quoted(words[0]) + " is no angle type (1 to 6), start or close");
        return;
    }
    leg l;
    l.line = number;
    std::size_t taken = 0;
    std::string why;
    std::optional<observed_angle> angle = read_observed_angle(*type, words, 1, taken, why);
    if (!angle) {
        problem(number, why);
        return;
    }
    l.angle = *angle;
    std::size_t at = 1 + taken;
    if (at >= words.size()) {
        problem(number, "the distance and the point number are missing");
        return;
    }
    std::string_view distance = words[at];
    if (!machine::is_decimal_number(distance) || machine::leading_double(distance) <= 0.0) {
        problem(number, "the distance " + quoted(distance) + " is not a number above 0");
        return;
    }
    l.distance = machine::leading_double(distance);
    if (++at >= words.size()) {
        problem(number, "the point number is missing");
        return;
    }
    if (std::string bad = point_number_problem(words[at]); !bad.empty()) {
        problem(number, bad);
        return;
    }
    l.point = std::string(words[at]);
    // The description: the rest of the line as it stands, blanks inside kept.
    if (at + 1 < words.size()) {
        std::size_t begin = static_cast<std::size_t>(words[at + 1].data() - text.data());
        std::string_view last = words.back();
        std::size_t end = static_cast<std::size_t>(last.data() - text.data()) + last.size();
        std::string_view utf8 = text.substr(begin, end - begin);
        if (machine::append_cp437_of_utf8(l.description, utf8) != machine::cp437_result::done) {
            problem(number, "the description is not UTF-8 text that code page 437 holds");
            return;
        }
        if (l.description.size() > kDescriptionWidth) {
            problem(number, "the description is longer than " + std::to_string(kDescriptionWidth) +
                                " characters");
            return;
        }
    }
    plan_.legs.push_back(std::move(l));
}

void traverse_reader::take_close(std::size_t number, const std::vector<std::string_view>& words) {
    closed_ = true;
    plan_.close_line = number;
    if (plan_.legs.empty() && problems_.empty()) {
        problem(number, "close before any leg");
        return;
    }
    if (words.size() != 2 && words.size() < 5) {
        problem(number, "close wants <point> [<backsight> <angle type> <angle>]");
        return;
    }
    if (std::string why = point_number_problem(words[1]); !why.empty()) {
        problem(number, why);
        return;
    }
    plan_.close_point = std::string(words[1]);
    if (!plan_.legs.empty() && plan_.legs.back().point != plan_.close_point)
        problem(number, "the traverse closes on " + plan_.close_point +
                            ", but its last leg ends on " + plan_.legs.back().point);
    if (words.size() == 2) return;
    if (std::string why = point_number_problem(words[2]); !why.empty()) {
        problem(number, why);
        return;
    }
    std::optional<angle_type> type = angle_type_of(words[3]);
    if (!type) {
        problem(number, quoted(words[3]) + " is no angle type (1 to 6)");
        return;
    }
    std::size_t taken = 0;
    std::string why;
    std::optional<observed_angle> angle = read_observed_angle(*type, words, 4, taken, why);
    if (!angle) {
        problem(number, why);
        return;
    }
    if (4 + taken != words.size()) {
        problem(number, "close wants <point> [<backsight> <angle type> <angle>]");
        return;
    }
    plan_.closing = closing_sight{std::string(words[2]), *angle};
}

std::optional<traverse_plan> traverse_reader::finish(std::size_t lines) {
    std::size_t last = lines == 0 ? 1 : lines;
    if (!started_ && !told_no_start_)
        problem(last, "there is no start line");
    else if (started_ && !closed_)
        problem(last, "the traverse has no close line");
    if (!problems_.empty()) return std::nullopt;

    // Every leg but the last makes a new point: each number once, and none of the known.
    std::map<std::string, std::size_t, std::less<>> known;
    known.emplace(plan_.occupied, plan_.start_line);
    if (!plan_.backsight.empty()) known.emplace(plan_.backsight, plan_.start_line);
    known.emplace(plan_.close_point, plan_.close_line);
    if (plan_.closing) known.emplace(plan_.closing->backsight, plan_.close_line);
    std::map<std::string, std::size_t, std::less<>> made;
    for (std::size_t i = 0; i + 1 < plan_.legs.size(); ++i) {
        const leg& l = plan_.legs[i];
        if (auto k = known.find(l.point); k != known.end())
            problem(l.line, "point " + l.point + " is a known point of the traverse (line " +
                                std::to_string(k->second) + ")");
        else if (auto [m, fresh] = made.emplace(l.point, l.line); !fresh)
            problem(l.line,
                    "point " + l.point + " is already on line " + std::to_string(m->second));
    }
    if (!problems_.empty()) return std::nullopt;
    return plan_;
}

}  // namespace cogo::traverse
