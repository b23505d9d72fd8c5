// The drawing and date line that heads the stake-out report and the point listing.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace cogo {

// The standard 26-character date text: "Thu Jan  1 00:00:00 1970\n" (English day and
// month, the day of the month right-aligned in two characters).
std::string ctime_text(const std::tm& t);

// The drawing name with the letters a to z upper-cased, as the heading shows it.
std::string upper_case_name(std::string_view name);

// "Drawing: '%8s'", 30 blanks, then the date text (with its line end), the drawing name
// upper-cased.
std::string drawing_date_line(std::string_view dwgname, const std::tm& now);

}  // namespace cogo
