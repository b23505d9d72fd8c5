// Numbers in the report's "%W.Dlf" conversions, written without a printf call per number:
// the report writes millions of them. The text is the same as the printf conversion's
// (the shortest-path conversion of the standard library rounds exactly as printf does).
#pragma once

#include <string>
#include <string_view>

namespace cogo {

// Appends x as "%*.*lf" with `width` and `decimals` (0 to 15) would print it.
void append_fixed(std::string& out, double x, int width, int decimals);

// x as "%.*lf" prints it, read back as a number: x rounded to the printed decimals.
double printed_value(double x, int decimals);

// A plain decimal text (sign, digits, one point; nothing else) as the number it reads as,
// exactly as the full decimal conversion gives it, but quicker for the short texts of the
// report. Other text takes the full conversion.
double decimal_value(std::string_view text);

// Appends text right-aligned in `width` characters, as "%*s" does.
void append_right(std::string& out, std::string_view text, int width);

}  // namespace cogo
