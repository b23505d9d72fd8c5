// The elementary functions as they were before their fast first evaluation: every
// argument through the double-double path alone. The comparison and the benchmark of
// bench/elementary.sh hold the present functions against these.
#pragma once

namespace cogo::elementary_reference {

double sin(double x);
double cos(double x);
// Both of one angle for the price of one: the same values as sin(x) and cos(x).
void sin_cos(double x, double& sine, double& cosine);
double tan(double x);
double atan(double x);
double atan2(double y, double x);
double hypot(double x, double y);

// 10 to the power -decimals for 0 to 16 decimals, as the decimal literal rounds it.
double tenth_power(int decimals);

}  // namespace cogo::elementary_reference
