// SPDX-License-Identifier: GPL-3.0-or-later
// The years of a growing capital taken run by run (compound::Grow) against
// the same years one by one with the same limits: the same capital to the
// last bit after the same number of years, stopped for the same reason,
// wherever the loop is short enough to run.
//
// A run lasts about 1 / (x R^2) years for a capital of x units of its last
// place (2^52 <= x < 2^53) at R = rate / 100: the cases below pick rates
// for runs from a third of a year to a few dozen years, where the years are
// decided by the rate in fixed point, and the corners where they are not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "growth.h"
#include "stop_name.h"

namespace {

using compound::Limits;
using compound::Run;
using compound::Stop;
using compound::StopName;

constexpr double kLargest = std::numeric_limits<double>::max();

// The loop itself: z := K p / 100; K := K + z, stopped before the first
// year that starts above `start` or whose K p or K + z leaves the doubles
// or ends above `end` (in magnitude), and where the next year leaves the
// capital as it is.
Run yearByYear(double capital, double rate, const Limits& limits) {
    std::int64_t years = 0;
    for (; years < limits.years; ++years) {
        if (std::fabs(capital) > limits.start) return {capital, years, Stop::Limit};
        const double product = capital * rate;
        const double next = capital + product / 100.0;
        if (!std::isfinite(product) || !std::isfinite(next) || std::fabs(next) > limits.end)
            return {capital, years, Stop::Limit};
        if (next == capital) return {capital, years, Stop::Still};
        capital = next;
    }
    return {capital, years, Stop::Years};
}

struct Case {
    double capital, rate;
    Limits limits;
};

void expectTheLoops(const Case& c) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << c.capital << " at " << c.rate << " % for " << std::dec
                                    << c.limits.years << " years, start " << c.limits.start << ", end " << c.limits.end);
    const Run fast = compound::Grow(c.capital, c.rate, c.limits, progress::Unwatched());
    const Run slow = yearByYear(c.capital, c.rate, c.limits);
    EXPECT_EQ(StopName(fast.stop), std::string(StopName(slow.stop)));
    EXPECT_EQ(fast.years, slow.years);
    EXPECT_EQ(fast.capital, slow.capital);
    EXPECT_EQ(std::signbit(fast.capital), std::signbit(slow.capital));
}

void expectTheLoops(const std::vector<Case>& cases) {
    for (const Case& c : cases) expectTheLoops(c);
}

// The capital the loop has after `years` years.
double after(double capital, double rate, std::int64_t years) { return yearByYear(capital, rate, {.years = years}).capital; }

TEST(Grow, RunsOfAFewYearsAndShorter) {
    expectTheLoops({
        {1000, 4.44e-7, {.years = 3'000'000}},          // runs of 5 to 11 years, as in the benchmark
        {1000, 4.44e-7, {.years = 2'000'000, .end = 2000}},
        {1, 3e-7, {.years = 2'000'000}},                // 12 to 25 years
        {1, 1e-6, {.years = 2'000'000}},                // 1.1 to 2.2: run by run, then year by year
        {0.7, 1.4e-6, {.years = 1'000'000}},            // about one year
        {1e300, 2e-6, {.years = 1'000'000}},            // a third to half a year
        {1, 2e-4, {.years = 400'000}},                  // a step that changes every year, across binades
        {3, 0.01, {.years = 100'000}},
        {1, 0.3, {.years = 100'000}},                   // the coarsest fixed-point rate
        {1, std::nextafter(0.390625, 0.0), {.years = 100'000}},
        {1, 0.390625, {.years = 300'000}},              // the loop itself from here on: up to the overflow
        {1000, 10, {.years = 100, .end = 2000}},
        {1e300, 1e-3, {.years = 3'000'000}},            // up to the overflow of K + z
    });
}

// Capitals at the ends of their binades, where the unit of the last place
// doubles and the steps halve.
TEST(Grow, BinadeEdges) {
    expectTheLoops({
        {std::nextafter(1024.0, 0.0), 4.44e-7, {.years = 1'000'000}},
        {1024, 4.44e-7, {.years = 1'000'000}},
        {1000, 4.44e-7, {.years = 10'000'000, .end = 1024}},   // the end limit on the binade's end
        {1000, 4.44e-7, {.years = 10'000'000, .start = 1024}},
        {std::nextafter(2.0, 0.0), 2e-6, {.years = 500'000}},
        {std::nextafter(0x1p-1021, 0.0), 1e-5, {.years = 1'000'000}},  // the finest spacing's end
        {0x1p-1021, 1e-6, {.years = 1'000'000}},
        {std::nextafter(0x1p-1018, 0.0), 2e-6, {.years = 1'000'000}},
        {std::nextafter(kLargest / 2, 0.0), 2e-6, {.years = 1'000'000}},  // into the top binade
    });
}

// Denormal capitals, and capitals whose interest is denormal: the interest
// is a whole number of steps of 2^-1074, and where a unit of the capital is
// 2, 4 or 8 steps, K + z often lies halfway between two capitals.
TEST(Grow, TinyCapitals) {
    expectTheLoops({
        {3e-310, 1e-5, {.years = 1'000'000}},           // denormal: the finest spacing
        {3e-310, 1e-6, {.years = 2'000'000}},
        {3e-310, 1e-3, {.years = 100'000}},
        {1e-320, 0.1, {.years = 100'000}},              // steps of 2^-1074 or two
        {1e-320, 1, {.years = 10'000}},
        {5e-308, 3e-7, {.years = 2'000'000}},           // 2 steps a unit: halfway every other year
        {5e-308, 1e-5, {.years = 1'000'000}},
        {5e-308, 1e-8, {.years = 2'000'000}},
        {1e-307, 1e-6, {.years = 1'000'000}},           // 4 steps a unit
        {2e-307, 2e-5, {.years = 1'000'000}},           // 8
        {2e-307, 0.1, {.years = 10'000}},
        {4e-307, 3e-7, {.years = 2'000'000}},           // 16
        {4e-307, 1e-5, {.years = 1'000'000}},
        {1e-305, 1e-6, {.years = 1'000'000}},
        {1e-300, 1e-6, {.years = 2'000'000}},           // a normal capital, a denormal interest
        {1e-300, 1e-5, {.years = 1'000'000}},
        {0x1p-1074, 1e-5, {.years = 10}},               // too small to grow
        {0.0, 5, {.years = 10}},
    });
}

// The sign turned: the same years, the limits on the magnitude.
TEST(Grow, NegativeCapitals) {
    expectTheLoops({
        {-1000, 4.44e-7, {.years = 1'000'000}},
        {-1e300, 2e-6, {.years = 500'000}},
        {-3e-310, 1e-5, {.years = 500'000}},
        {-5e-308, 3e-7, {.years = 500'000}},
        {-1000, 4.44e-7, {.years = 100'000'000, .end = 1000.01}},
        {-1, 0.5, {.years = 1000, .start = 1.5}},
        {-0.0, 5, {.years = 10}},
    });
}

// Each limit inside a run, on a capital the loop reaches, and at once.
TEST(Grow, StopsAtEachLimit) {
    const double reached = after(1000, 4.44e-7, 1'234'567);
    const double reachedEarly = after(1, 1e-6, 345'678);
    const double reachedTiny = after(5e-308, 3e-7, 234'567);
    const double beforeTheBinadeEnd = std::nextafter(0x1p53, 0.0) - 100;
    // The years limit at every point of a few runs, at their ends too.
    for (std::int64_t years = 10'000; years < 10'024; ++years) expectTheLoops({1000, 4.44e-7, {.years = years}});
    expectTheLoops({
        {1000, 4.44e-7, {.years = 1'234'567}},
        {1000, 4.44e-7, {.years = 100'000'000, .start = 1000.001}},
        {1000, 4.44e-7, {.years = 100'000'000, .end = 1000.002}},
        {1000, 4.44e-7, {.years = 100'000'000, .end = reached}},     // the year ending there is taken
        {1000, 4.44e-7, {.years = 100'000'000, .start = reached}},   // and the one starting there
        {1, 1e-6, {.years = 100'000'000, .end = reachedEarly}},
        {1, 1e-6, {.years = 100'000'000, .start = reachedEarly}},
        {5e-308, 3e-7, {.years = 100'000'000, .end = reachedTiny}},
        {1000, 4.44e-7, {.years = 100'000'000, .start = reached, .end = std::nextafter(reached, kLargest)}},
        {1.79e308, 1e-6, {.years = 1'000'000}},          // K + z leaves the doubles
        {1e300, 1e10, {.years = 100}},                   // K p does
        {kLargest, 1e-7, {.years = 100}},                // the last capital before the overflow
        {beforeTheBinadeEnd, 100 * 0.7 * 0x1p-53, {.years = 1000}},  // still once the unit has doubled
        {1, 1e-20, {.years = 10}},                       // still at once
        {1000, 4.44e-7, {.years = 0}},
        {1000, 4.44e-7, {.years = 10, .start = 999}},
        {1000, 4.44e-7, {.years = 10, .end = 1000}},
    });
}

// Walks from a few years before a capital next to a step's edge, where x R
// is half a unit and the double interest may round either way: the years
// near it are taken only where the margins leave no doubt. The capitals of
// x units of `unit` (2^52 <= x < 2^53), in binades with 1, 2 and 16 steps
// of 2^-1074 a unit and far above them.
TEST(Grow, YearsNextToAStepsEdge) {
    for (const double unit : {0x1p-52, 0x1p-1074, 0x1p-1073, 0x1p-1070}) {
        for (const double rate : {4.44e-7, 1e-6, 2e-6, 1e-4}) {
            const double perStep = 100 / rate;  // units from one edge to the next
            const double firstStep = std::ceil(0x1p52 / perStep), steps = std::floor(0x1p53 / perStep) - 1 - firstStep;
            for (int i = 0; i < 40; ++i) {
                const double edge = (firstStep + std::floor(steps * i / 40) + 0.5) * perStep;
                for (int yearsBefore = 0; yearsBefore < 4; ++yearsBefore) {
                    const double x = std::round(edge / std::pow(1 + rate / 100, yearsBefore));
                    for (int off = -6; off <= 6; ++off) expectTheLoops({(x + off) * unit, rate, {.years = 8}});
                }
            }
        }
    }
}

// Capitals whose double interest does not round as x R does: x R lies
// within about a unit of x from half a unit n + 1/2, and the product's
// rounding (or the quotient's) lands exactly on it, a tie that K + z
// rounds to the even capital. (Both roundings are monotone and n + 1/2 is
// a double, so the interest cannot cross it.) The walk must follow the
// double: through the first 64 of them below a binade's top, each from a
// start a few runs before that the loop's own years lead to it (a walk
// lands that near an edge about once in 10^7 runs). Rates whose product
// with a capital near 2 lies just above a power of two round it most
// coarsely. Exactly, with rate = m 2^e, x lies (x m - 100 (2n + 1)
// 2^(-e-1)) / m units past the edge.
TEST(Grow, FollowsTheDoubleWhereItRoundsOntoAnEdge) {
    __extension__ typedef __int128 Wide;
    for (const double rate : {1.0049 * 0x1p-21, 1.0013 * 0x1p-19, 1.0071 * 0x1p-14, 4.44e-7, 2e-6}) {
        int exponent = 0;
        const auto m = static_cast<std::int64_t>(std::ldexp(std::frexp(rate, &exponent), 53));
        exponent -= 53;
        const double perStep = 100 / rate;
        // The edges from the last one whose years stay inside the binade [1, 2) down.
        const double top = std::floor((0x1p53 * (1 - rate / 100) - 8) / perStep - 0.5);
        int found = 0;
        for (double n = top; found < 64 && n > top - 10'000; --n) {
            const double edge = std::round((n + 0.5) * perStep);
            for (double x = edge - 4; x <= edge + 4 && found < 64; ++x) {
                const bool exactlyPast = Wide{static_cast<std::int64_t>(x)} * m >=
                                         (Wide{static_cast<std::int64_t>(200 * n + 100)} << (-exponent - 1));
                const double capital = std::ldexp(x, -52), next = capital + capital * rate / 100.0;
                if (exactlyPast == (std::ldexp(next - capital, 52) > n)) continue;
                ++found;
                // Back year by year: the capital whose year ends at x (in a
                // binade each capital has one at most, the years only growing).
                double start = x;
                int years = 0;
                for (bool back = true; back && years < 30;) {
                    back = false;
                    const double guess = std::round(start / (1 + rate / 100));
                    for (double before = guess - 3; before <= guess + 3 && !back; ++before) {
                        const double earlier = std::ldexp(before, -52);
                        back = earlier + earlier * rate / 100.0 == std::ldexp(start, -52);
                        if (back) {
                            start = before;
                            ++years;
                        }
                    }
                }
                expectTheLoops({std::ldexp(start, -52), rate, {.years = years + 4}});
            }
        }
        EXPECT_EQ(found, 64) << rate;
    }
}

// Rates whose hundredth is a power of two or a small multiple of one, and
// round capitals: x R lands exactly on half a unit, and the double interest
// near it, again and again.
TEST(Grow, InterestOnHalfAUnit) {
    expectTheLoops({
        {1, 100 * 0x1p-24, {.years = 1'000'000}},
        {3, 100 * 0x1p-28, {.years = 2'000'000}},
        {1, 25 * 0x1p-22, {.years = 1'000'000}},
        {1000, 0.0625, {.years = 100'000}},
        {4096, 100 * 0x1p-27, {.years = 2'000'000}},
        {0x1p-1050, 100 * 0x1p-26, {.years = 1'000'000}},
        {0x1p-1060, 100 * 0x1p-24, {.years = 1'000'000}},
    });
}

// Where the product K p is a whole number of steps of 2^-1074 (2^j of them
// a unit of a capital below about 2^-960), every capital whose product
// rounds to 100 Z + 50 steps has the quotient Z + 1/2 steps, a tie that
// goes to the even one: a stretch of 1 / (p 2^j) units with the same step,
// billions of years at the smallest rates, that the rate in fixed point
// cannot tell from the capitals on either side. Years from just before
// such a stretch, and from just before its end, as the loop takes them.
TEST(Grow, StretchesWhereTheQuotientIsATie) {
    for (const int j : {0, 1, 2, 3, 4, 8}) {
        for (const double step : {100.0, 1000.0, 4000.0}) {
            for (const double offset : {0.0, 1.0, 3.0}) {
                // A capital of about 1.25 2^52 units whose product is 100 Z + 50 steps.
                const double z = step * std::ldexp(1.0, j) + offset, x = 0x1.4p52;
                const double rate = (100 * z + 50) / std::ldexp(x, j);
                const double unitsPerProductStep = 1 / std::ldexp(rate, j);
                const double stretchStart = (100 * z + 49.5) * unitsPerProductStep,
                             stretchEnd = (100 * z + 50.5) * unitsPerProductStep;
                for (const double from : {stretchStart, stretchEnd}) {
                    const double capital = std::ldexp(std::floor(from - 50 * step), j - 1074);
                    expectTheLoops({capital, rate, {.years = 200'000}});
                }
            }
        }
    }
}

// Capitals across all binades, rates across the range where runs are short
// or long, and limits that fall anywhere.
TEST(Grow, AgreesWithTheLoopOnRandomInputs) {
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 300; ++i) {
        Case c{};
        switch (i % 4) {
            case 0: c.capital = std::ldexp(1 + unit(random), static_cast<int>(random() % 2098) - 1074); break;
            case 1: c.capital = std::ldexp(1 + unit(random), -1022 - static_cast<int>(random() % 52)); break;
            case 2: c.capital = std::ldexp(1 + unit(random), -1022 + static_cast<int>(random() % 12)); break;
            default: c.capital = std::pow(10.0, 8 * unit(random) - 4); break;
        }
        if (i % 2 == 1) c.capital = -c.capital;
        c.rate = std::pow(10.0, -9 + 9 * unit(random));
        c.limits.years = static_cast<std::int64_t>(100'000 * unit(random));
        if (i % 3 == 0) c.limits.end = std::fabs(c.capital) * (1 + 1e-3 * std::pow(10.0, -6 * unit(random)));
        if (i % 5 == 0) c.limits.start = std::fabs(c.capital) * (1 + 1e-3 * std::pow(10.0, -6 * unit(random)));
        expectTheLoops(c);
    }
}

}  // namespace
