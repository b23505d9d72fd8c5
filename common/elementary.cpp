#include "common/elementary.h"

#include <array>
#include <cmath>
#include <limits>

namespace cogo::elementary {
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

dd operator+(dd a, dd b) {
    dd s = two_sum(a.hi, b.hi);
    dd t = two_sum(a.lo, b.lo);
    s.lo += t.hi;
    s = quick_two_sum(s.hi, s.lo);
    s.lo += t.lo;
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

// 1 / n! for the series, built once.
const std::array<dd, 32>& inverse_factorials() {
    static const std::array<dd, 32> table = [] {
        std::array<dd, 32> t{};
        t[0] = {1, 0};
        for (int n = 1; n < 32; ++n) t[n] = t[n - 1] / static_cast<double>(n);
        return t;
    }();
    return table;
}

// sin and cos of |r| <= pi / 4 by their Taylor series.
void sin_cos_reduced(dd r, dd& s, dd& c) {
    const auto& f = inverse_factorials();
    dd r2 = r * r;
    // Horner from the highest term: sin to r^29, cos to r^30 (terms below 1e-34).
    dd ps = f[29], pc = -f[30];
    for (int n = 27; n >= 1; n -= 2) {
        dd term_s = f[n], term_c = f[n + 1];
        if (((n - 1) / 2) % 2 == 1) term_s = -term_s;
        if (((n + 1) / 2) % 2 == 1) term_c = -term_c;
        ps = ps * r2 + term_s;
        pc = pc * r2 + term_c;
    }
    s = ps * r;
    c = pc * r2 + dd{1, 0};
}

// x = k pi/2 + r with |r| <= about pi / 4; the quadrant k mod 4.
int reduce(double x, dd& r) {
    double k = std::nearbyint(x * kTwoOverPi);
    r = dd{x, 0} - two_prod(k, kHalfPi0) - two_prod(k, kHalfPi1) - dd{k * kHalfPi2, 0};
    long long quadrant = static_cast<long long>(k) % 4;
    return static_cast<int>(quadrant < 0 ? quadrant + 4 : quadrant);
}

// atan of 0 <= a <= 1, as a double-double.
dd atan_dd(dd a) {
    // atan(a) = 2 atan(a / (1 + sqrt(1 + a^2))): three halvings bring a below 0.1.
    int doublings = 0;
    for (; doublings < 3 && a.hi > 0.1; ++doublings) a = a / (dd{1, 0} + sqrt_dd(dd{1, 0} + a * a));
    dd a2 = a * a;
    // a - a^3/3 + a^5/5 - ... to a^41 (below 1e-41 for a <= 0.1).
    dd sum{};
    for (int n = 41; n >= 1; n -= 2) {
        dd term = dd{1, 0} / static_cast<double>(n);
        if (((n - 1) / 2) % 2 == 1) term = -term;
        sum = sum * a2 + term;
    }
    dd result = sum * a;
    for (int i = 0; i < doublings; ++i) result = result * 2.0;
    return result;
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

}  // namespace cogo::elementary
