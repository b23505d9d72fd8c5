// The elementary functions as they were before their fast first evaluation: every
// argument through the double-double path alone. The comparison and the benchmark of
// bench/elementary.sh hold the present functions against these.
#include "bench/elementary_reference.h"

#include <array>
#include <cmath>
#include <limits>

namespace cogo::elementary_reference {
namespace {

// A double-double: the unevaluated sum hi + lo with |lo| at most half an ulp of hi, about
// 106 bits. Every step below is plain IEEE arithmetic (the build contracts no multiply-add),
// so it gives the same bits on every machine.
struct dd {
    double hi = 0;
    double lo = 0;
};

dd quick_two_sum(double a, double b) {
    double s = a + b;
    return {s, b - (s - a)};
}

dd two_sum(double a, double b) {
    double s = a + b;
    double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// Dekker's split and product: a * b exactly as hi + lo.
void split(double a, double& hi, double& lo) {
    constexpr double kSplitter = 134217729.0;  // 2^27 + 1
    if (std::fabs(a) > 0x1p995) {  // the splitter's product would overflow: scaled (exactly)
        double t = kSplitter * (a * 0x1p-28);
        hi = (t - (t - a * 0x1p-28)) * 0x1p28;
        lo = a - hi;
        return;
    }
    double t = kSplitter * a;
    hi = t - (t - a);
    lo = a - hi;
}

dd two_prod(double a, double b) {
    double p = a * b;
    double ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

// The short sum: the low parts added in plain doubles. Its error, some 2^-104 of the
// larger operand, stays far below what the last bit of a double needs.
dd operator+(dd a, dd b) {
    dd s = two_sum(a.hi, b.hi);
    s.lo += a.lo + b.lo;
    return quick_two_sum(s.hi, s.lo);
}

dd operator-(dd a) { return {-a.hi, -a.lo}; }
dd operator-(dd a, dd b) { return a + (-b); }

dd operator*(dd a, dd b) {
    dd p = two_prod(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return quick_two_sum(p.hi, p.lo);
}

dd operator*(dd a, double b) {
    dd p = two_prod(a.hi, b);
    p.lo += a.lo * b;
    return quick_two_sum(p.hi, p.lo);
}

dd operator/(dd a, dd b) {
    double q1 = a.hi / b.hi;
    dd r = a - b * q1;
    double q2 = r.hi / b.hi;
    r = r - b * q2;
    double q3 = r.hi / b.hi;
    return dd{q1, 0} + dd{q2, 0} + dd{q3, 0};
}

dd operator/(dd a, double b) { return a / dd{b, 0}; }

dd sqrt_dd(dd a) {
    if (a.hi <= 0) return {};
    double s = std::sqrt(a.hi);
    dd r = a - two_prod(s, s);
    return quick_two_sum(s, r.hi / (2 * s));
}

double rounded(dd a) { return a.hi + a.lo; }

// The whole number nearest to |v| < 2^51, halves to even, without a call into the C
// library (its nearbyint keeps the rounding mode at a cost): adding 1.5 * 2^52 leaves no
// fraction bits, and IEEE addition rounds to nearest.
double nearest_whole(double v) {
    constexpr double kShift = 0x1.8p52;
    return (v + kShift) - kShift;
}

// pi / 2 to some 160 bits, as three doubles, and the multiples used.
constexpr double kHalfPi0 = 0x1.921fb54442d18p+0;
constexpr double kHalfPi1 = 0x1.1a62633145c07p-54;
constexpr double kHalfPi2 = -0x1.f1976b7ed8fbcp-110;
constexpr dd kHalfPi{kHalfPi0, kHalfPi1};
constexpr dd kPi{0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr dd kQuarterPi{0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55};
constexpr dd kThreeQuarterPi{0x1.2d97c7f3321d2p+1, 0x1.a79394c9e8a0ap-54};
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

// Beyond this the reduction by multiples of pi / 2 would lose the bits that count; such
// angles are no survey angles, and the C library's own function answers them.
constexpr double kLargestReduced = 1e9;

// 1 / n! and 1 / n for the series, built once.
const std::array<dd, 32>& inverse_factorials() {
    static const std::array<dd, 32> table = [] {
        std::array<dd, 32> t{};
        t[0] = {1, 0};
        for (int n = 1; n < 32; ++n) t[n] = t[n - 1] / static_cast<double>(n);
        return t;
    }();
    return table;
}

const std::array<dd, 64>& inverses() {
    static const std::array<dd, 64> table = [] {
        std::array<dd, 64> t{};
        for (int n = 1; n < 64; ++n) t[n] = dd{1, 0} / static_cast<double>(n);
        return t;
    }();
    return table;
}

// sin and cos of r by their Taylor series to the term of `last` (|r| <= 1 with 30 terms,
// |r| <= 1/16 with 18).
void sin_cos_series(dd r, dd& s, dd& c, int last) {
    const auto& f = inverse_factorials();
    dd r2 = r * r;
    int top_s = last % 2 == 1 ? last : last - 1;  // the odd and even terms' highest
    int top_c = top_s + 1;
    auto signed_term = [&f](int n) { return (n / 2) % 2 == 1 ? -f[n] : f[n]; };
    dd ps = signed_term(top_s), pc = signed_term(top_c);
    for (int n = top_s - 2; n >= 1; n -= 2) {
        ps = ps * r2 + signed_term(n);
        pc = pc * r2 + signed_term(n + 1);
    }
    s = ps * r;
    c = pc * r2 + dd{1, 0};
}

// The tables step by 1/64, so that what is left for a series is at most 1/128: its first
// terms in double-double, the rest, some 2^-40 of the value, in plain doubles.
constexpr double kStep = 64;

// sin and cos of j / 64 for j = 0 to 51 (past pi / 4), built once by the long series.
struct sin_cos {
    dd s, c;
};
const std::array<sin_cos, 52>& sin_cos_table() {
    static const std::array<sin_cos, 52> table = [] {
        std::array<sin_cos, 52> t{};
        for (int j = 0; j < 52; ++j) sin_cos_series(dd{j / kStep, 0}, t[j].s, t[j].c, 30);
        return t;
    }();
    return table;
}

// sin and cos of |d| <= 1/128: d - d^3/6 and 1 - d^2/2 in double-double, the rest in doubles.
void sin_cos_small(dd d, dd& s, dd& c) {
    static const dd kSixth = dd{1, 0} / 6.0;
    dd d2 = d * d;
    dd d3 = d2 * d;
    double x2 = d2.hi;
    double sin_rest = d3.hi * x2 * (1.0 / 120 - x2 * (1.0 / 5040 - x2 * (1.0 / 362880)));
    double cos_rest = x2 * x2 * (1.0 / 24 - x2 * (1.0 / 720 - x2 * (1.0 / 40320)));
    s = d - d3 * kSixth + dd{sin_rest, 0};
    c = dd{1, 0} - d2 * 0.5 + dd{cos_rest, 0};
}

// sin and cos of |r| <= about pi / 4: r = j/64 + d, and the sum formulas.
void sin_cos_reduced(dd r, dd& s, dd& c) {
    int j = static_cast<int>(nearest_whole(r.hi * kStep));
    dd d = r - dd{j / kStep, 0};
    dd sd, cd;
    sin_cos_small(d, sd, cd);
    if (j == 0) {
        s = sd;
        c = cd;
        return;
    }
    const sin_cos& at = sin_cos_table()[j < 0 ? -j : j];
    dd sj = j < 0 ? -at.s : at.s;
    s = sj * cd + at.c * sd;
    c = at.c * cd - sj * sd;
}

// x = k pi/2 + r with |r| <= about pi / 4; the quadrant k mod 4.
int reduce(double x, dd& r) {
    if (std::fabs(x) <= kQuarterPi.hi) {
        r = dd{x, 0};
        return 0;
    }
    double k = nearest_whole(x * kTwoOverPi);
    r = dd{x, 0} - two_prod(k, kHalfPi0) - two_prod(k, kHalfPi1) - dd{k * kHalfPi2, 0};
    long long quadrant = static_cast<long long>(k) % 4;
    return static_cast<int>(quadrant < 0 ? quadrant + 4 : quadrant);
}

// atan(t) = t - t^3/3 + t^5/5 - ... to the term of `last`.
dd atan_series(dd t, int last) {
    const auto& inv = inverses();
    dd t2 = t * t;
    dd sum{};
    for (int n = last; n >= 1; n -= 2) sum = sum * t2 + (((n - 1) / 2) % 2 == 1 ? -inv[n] : inv[n]);
    return sum * t;
}

// atan of j / 64 for j = 0 to 64, built once: three halvings, atan(a) = 2 atan(a / (1 +
// sqrt(1 + a^2))), bring j / 64 below 0.1, where the long series converges fast.
const std::array<dd, 65>& atan_table() {
    static const std::array<dd, 65> table = [] {
        std::array<dd, 65> t{};
        for (int j = 1; j <= 64; ++j) {
            dd a{j / kStep, 0};
            for (int i = 0; i < 3; ++i) a = a / (dd{1, 0} + sqrt_dd(dd{1, 0} + a * a));
            t[j] = atan_series(a, 41) * 8.0;
        }
        return t;
    }();
    return table;
}

// atan of |t| <= 1/128: t - t^3/3 in double-double, the rest in doubles.
dd atan_small(dd t) {
    static const dd kThird = dd{1, 0} / 3.0;
    dd t2 = t * t;
    dd t3 = t2 * t;
    double x2 = t2.hi;
    double rest = t3.hi * x2 * (1.0 / 5 - x2 * (1.0 / 7 - x2 * (1.0 / 9 - x2 * (1.0 / 11))));
    return t - t3 * kThird + dd{rest, 0};
}

// atan of 0 <= a <= 1: atan(a) = atan(c) + atan((a - c) / (1 + a c)) with c = j / 64 the
// nearest step.
dd atan_dd(dd a) {
    int j = static_cast<int>(nearest_whole(a.hi * kStep));
    if (j == 0) return atan_small(a);
    double c = j / kStep;
    dd t = (a - dd{c, 0}) / (dd{1, 0} + a * c);
    return atan_table()[j] + atan_small(t);
}

// atan of y / x for 0 <= y <= x, x > 0, from the two values themselves.
dd atan_of_ratio(double y, double x) { return atan_dd(dd{y, 0} / dd{x, 0}); }

}  // namespace

double sin(double x) {
    if (!std::isfinite(x) || std::fabs(x) > kLargestReduced) return std::sin(x);
    if (std::fabs(x) < 0x1p-27) return x;
    dd r, s, c;
    int quadrant = reduce(x, r);
    sin_cos_reduced(r, s, c);
    switch (quadrant) {
        case 0:
            return rounded(s);
        case 1:
            return rounded(c);
        case 2:
            return -rounded(s);
        default:
            return -rounded(c);
    }
}

double cos(double x) {
    if (!std::isfinite(x) || std::fabs(x) > kLargestReduced) return std::cos(x);
    if (std::fabs(x) < 0x1p-27) return 1.0;
    dd r, s, c;
    int quadrant = reduce(x, r);
    sin_cos_reduced(r, s, c);
    switch (quadrant) {
        case 0:
            return rounded(c);
        case 1:
            return -rounded(s);
        case 2:
            return -rounded(c);
        default:
            return rounded(s);
    }
}

void sin_cos(double x, double& sine, double& cosine) {
    if (!std::isfinite(x) || std::fabs(x) > kLargestReduced || std::fabs(x) < 0x1p-27) {
        sine = sin(x);
        cosine = cos(x);
        return;
    }
    dd r, s, c;
    int quadrant = reduce(x, r);
    sin_cos_reduced(r, s, c);
    double rs = rounded(s), rc = rounded(c);
    switch (quadrant) {
        case 0:
            sine = rs, cosine = rc;
            break;
        case 1:
            sine = rc, cosine = -rs;
            break;
        case 2:
            sine = -rs, cosine = -rc;
            break;
        default:
            sine = -rc, cosine = rs;
    }
}

double tan(double x) {
    if (!std::isfinite(x) || std::fabs(x) > kLargestReduced) return std::tan(x);
    if (std::fabs(x) < 0x1p-27) return x;
    dd r, s, c;
    int quadrant = reduce(x, r);
    sin_cos_reduced(r, s, c);
    return quadrant % 2 == 0 ? rounded(s / c) : -rounded(c / s);
}

double atan(double x) {
    if (std::isnan(x)) return x;
    double a = std::fabs(x);
    if (a < 0x1p-27) return x;
    double result;
    if (std::isinf(a))
        result = kHalfPi0;
    else if (a <= 1)
        result = rounded(atan_dd(dd{a, 0}));
    else
        result = rounded(kHalfPi - atan_dd(dd{1, 0} / dd{a, 0}));
    return std::signbit(x) ? -result : result;
}

double atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const bool negative_y = std::signbit(y);
    const bool negative_x = std::signbit(x);
    double ay = std::fabs(y), ax = std::fabs(x);
    dd angle;
    if (ay == 0) {
        // atan2(+-0, x): +-0 to the right (and +0), +-pi to the left (and -0).
        if (!negative_x) return y;
        angle = kPi;
    } else if (std::isinf(ay) && std::isinf(ax)) {
        angle = negative_x ? kThreeQuarterPi : kQuarterPi;
    } else if (std::isinf(ay) || ax == 0) {
        angle = kHalfPi;
    } else if (std::isinf(ax)) {
        angle = negative_x ? kPi : dd{};
    } else {
        // The angle from the nearer axis, then to the quadrant.
        dd t = ay <= ax ? atan_of_ratio(ay, ax) : kHalfPi - atan_of_ratio(ax, ay);
        if (ay <= ax && t.hi == 0) t = dd{ay / ax, 0};  // the quotient underflows: it is the angle
        angle = negative_x ? kPi - t : t;
    }
    double result = rounded(angle);
    return negative_y ? -result : result;
}

double hypot(double x, double y) {
    if (std::isinf(x) || std::isinf(y)) return std::numeric_limits<double>::infinity();
    if (std::isnan(x) || std::isnan(y)) return x + y;
    double a = std::fabs(x), b = std::fabs(y);
    if (a < b) std::swap(a, b);
    // b's square is below half an ulp of a's: the sum is a.
    if (b == 0 || b < a * 0x1p-60) return a;
    // Scaled by a power of two (exact) so that the squares neither overflow nor underflow.
    double scale = 1;
    if (a > 0x1p500) {
        scale = 0x1p600;
        a *= 0x1p-600;
        b *= 0x1p-600;
    } else if (a < 0x1p-450) {
        scale = 0x1p-600;
        a *= 0x1p600;
        b *= 0x1p600;
    }
    dd sum = two_prod(a, a) + two_prod(b, b);
    return rounded(sqrt_dd(sum)) * scale;
}

double tenth_power(int decimals) {
    static constexpr double kTenths[] = {1e0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7, 1e-8,
                                         1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16};
    if (decimals < 0) decimals = 0;
    if (decimals > 16) decimals = 16;
    return kTenths[decimals];
}

}  // namespace cogo::elementary_reference
