// ns per call of the elementary functions (common/elementary.h) on survey arguments,
// against their double-double path alone (elementary::exact) and the C library's functions.
//   elementary_bench [CALLS [ROUNDS]]   (defaults 1000000 and 7; the best round counts)
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "common/elementary.h"

namespace e = cogo::elementary;
namespace r = cogo::elementary::exact;

namespace {

// Keeps the compiler from dropping the results that are never read.
volatile double sink;

// Times whole passes over the arguments and keeps the fastest one, since other work on the machine
// can only make a pass slower. The size of a alone bounds the loop and divides the result, so a
// must not be empty and b must be at least as long. The figure includes the loop, the addition and
// the cost of going through call.
template <class Call>
double best_ns_per_call(const std::vector<double>& a, const std::vector<double>& b, int rounds,
                        Call call) {
    // Larger than any real pass, so the first round replaces it.
    double best = 1e300;
    for (int round = 0; round < rounds; ++round) {
        double check = 0;
        auto start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < a.size(); ++i) check += call(a[i], b[i]);
        auto stop = std::chrono::steady_clock::now();
        // Storing after the stop reading keeps the volatile access out of the measured time.
        sink = sink + check;
        double ns = std::chrono::duration<double, std::nano>(stop - start).count();
        if (ns < best) best = ns;
    }
    // A best pass of 2,500,000 ns over 1,000,000 arguments gives 2.5 ns per call.
    return best / static_cast<double>(a.size());
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;
    // strtoull and atoi give 0 for text that doesn't start with a number, so such input ends here
    // too. A zero count would divide by zero later, and without a round the 1e300 start value
    // would reach the table.
    if (count == 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: elementary_bench [CALLS [ROUNDS]]\n");
        return 2;
    }

    // Directions over a turn, curve angles up to a half turn, bulges and ratios up to 2, and
    // coordinate differences of up to 10 km with either sign.
    std::mt19937_64 random(2026);
    // half_angle keeps 0.01 away from 0 and from pi / 2, so tan stays finite and below about 100.
    // The fixed seed repeats the same arguments in each run with the same standard library.
    std::uniform_real_distribution<double> direction(-2 * std::numbers::pi, 2 * std::numbers::pi),
        half_angle(0.01, std::numbers::pi / 2 - 0.01), ratio(-2, 2), difference(-1e4, 1e4);
    std::vector<double> angles(count), halves(count), ratios(count), ys(count), xs(count);
    // The five draws share one generator, so reordering them or adding one changes the arguments
    // and makes the figures harder to compare with earlier runs.
    for (std::size_t i = 0; i < count; ++i) {
        angles[i] = direction(random);
        halves[i] = half_angle(random);
        ratios[i] = ratio(random);
        ys[i] = difference(random);
        xs[i] = difference(random);
    }

    // The vectors are held by reference and must outlive the rows. The plain function pointers
    // accept the lambdas below because these capture nothing.
    struct Row {
        const char* name;
        const std::vector<double>& a;
        const std::vector<double>& b;
        double (*present)(double, double);
        double (*reference)(double, double);
        double (*c_library)(double, double);
    };
    // One-argument functions get the same vector twice and ignore the second value; atan2 takes ys
    // first, in the order of its parameters.
    const Row rows[] = {
        {"sin", angles, angles, [](double x, double) { return e::sin(x); },
         [](double x, double) { return r::sin(x); }, [](double x, double) { return std::sin(x); }},
        {"cos", angles, angles, [](double x, double) { return e::cos(x); },
         [](double x, double) { return r::cos(x); }, [](double x, double) { return std::cos(x); }},
        {"sin_cos", angles, angles,
         [](double x, double) {
             // Returning the sum makes both outputs count, at the price of one addition, which the
             // C library's entry pays as well.
             double s, c;
             e::sin_cos(x, s, c);
             return s + c;
         },
         [](double x, double) {
             double s, c;
             r::sin_cos(x, s, c);
             return s + c;
         },
         [](double x, double) { return std::sin(x) + std::cos(x); }},
        {"tan", halves, halves, [](double x, double) { return e::tan(x); },
         [](double x, double) { return r::tan(x); }, [](double x, double) { return std::tan(x); }},
        {"atan", ratios, ratios, [](double x, double) { return e::atan(x); },
         [](double x, double) { return r::atan(x); },
         [](double x, double) { return std::atan(x); }},
        {"atan2", ys, xs, [](double y, double x) { return e::atan2(y, x); },
         [](double y, double x) { return r::atan2(y, x); },
         [](double y, double x) { return std::atan2(y, x); }},
        {"hypot", ys, xs, [](double y, double x) { return e::hypot(y, x); },
         [](double y, double x) { return r::hypot(y, x); },
         [](double y, double x) { return std::hypot(y, x); }},
    };

    std::printf("%zu calls, best of %d rounds\n\n", count, rounds);
    std::printf("| %-8s | %9s | %9s | %9s | %9s |\n", "function", "present", "reference",
                "speed-up", "C library");
    // The dashes span each column's width plus its two spaces: 8 + 2 = 10 for the name, 9 + 2 = 11
    // for the others.
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(10, '-').c_str(), std::string(11, '-').c_str(),
                std::string(11, '-').c_str(), std::string(11, '-').c_str(),
                std::string(11, '-').c_str());
    for (const Row& row : rows) {
        double present = best_ns_per_call(row.a, row.b, rounds, row.present);
        double reference = best_ns_per_call(row.a, row.b, rounds, row.reference);
        double c_library = best_ns_per_call(row.a, row.b, rounds, row.c_library);
        // The speed-up is reference over present: 120 ns against 30 ns prints 4.00x. Its number is
        // one character narrower to leave room for the x.
        std::printf("| %-8s | %9.1f | %9.1f | %8.2fx | %9.1f |\n", row.name, present, reference,
                    reference / present, c_library);
        // Flushed so that each row shows as soon as it is measured, even when the output goes to a
        // pipe or file.
        std::fflush(stdout);
    }
    return 0;
}
