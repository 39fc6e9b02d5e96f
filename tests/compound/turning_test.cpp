// SPDX-License-Identifier: GPL-3.0-or-later
// The years of a capital whose sign turns every year, taken in repeated
// blocks (compound::Turn), against the same years one by one with the same
// limits: the same capital to the last bit after the same number of years,
// stopped for the same reason, wherever the loop is short enough to run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <unordered_set>

#include "turning.h"
#include "stop_name.h"

namespace {

using compound::Run;
using compound::Stop;
using compound::StopName;
using compound::TurningLimits;

constexpr double kNone = std::numeric_limits<double>::infinity();

// The loop itself: z := K p / 100; K := K + z, stopped before the first year
// that starts above `start`, overflows in K p, or ends above `end` (in
// magnitude) or above `above` (a positive capital).
Run yearByYear(double capital, double rate, const TurningLimits& limits) {
    std::int64_t years = 0;
    for (; years < limits.years; ++years) {
        if (std::fabs(capital) > limits.start) return {capital, years, Stop::Limit};
        const double product = capital * rate;
        if (std::isinf(product)) return {capital, years, Stop::Limit};
        const double next = capital + product / 100.0;
        if (std::fabs(next) > limits.end || next > limits.above) return {capital, years, Stop::Limit};
        capital = next;
    }
    return {capital, years, Stop::Years};
}

// Turn against the loop. A Cycle is checked as what it claims: the loop's
// capital after those years is one it had before, and the loop goes on
// from there for as many years again without a stop.
void expectTheLoops(double capital, double rate, const TurningLimits& limits) {
    SCOPED_TRACE(testing::Message() << capital << " at " << rate << " for " << limits.years << " years");
    const Run fast = compound::Turn(capital, rate, limits, progress::Unwatched());
    if (fast.stop != Stop::Cycle) {
        const Run slow = yearByYear(capital, rate, limits);
        EXPECT_EQ(StopName(fast.stop), std::string(StopName(slow.stop)));
        EXPECT_EQ(fast.years, slow.years);
        EXPECT_EQ(fast.capital, slow.capital);
        EXPECT_EQ(std::signbit(fast.capital), std::signbit(slow.capital));
        return;
    }
    ASSERT_LE(fast.years, 10'000'000) << "a cycle found too late to check here";
    std::unordered_set<double> seen;
    double k = capital;
    for (std::int64_t year = 0; year < fast.years; ++year) {
        seen.insert(k);
        k = k + k * rate / 100.0;
    }
    EXPECT_EQ(k, fast.capital);
    EXPECT_TRUE(seen.count(k)) << "the capital " << k << " has not been there before";
    TurningLimits further = limits;
    further.years = fast.years + 1;
    EXPECT_EQ(StopName(yearByYear(k, rate, further).stop), std::string("Years"));
}

struct Case {
    double capital, rate;
    TurningLimits limits;
};

// Rates just below -200 %, where the magnitude grows by a few units of its
// last place a year and the years are taken in blocks; around them the
// cases where blocks cannot help, and each of the limits.
TEST(Turn, TheLoopsYears) {
    const Case cases[] = {
        // Normal capitals, the growth from 1e-5 down to a few units a year.
        {1, -200.00001, {.years = 3'000'000}},
        {1, -200.0000001, {.years = 20'000'000}},
        {1000, -200.000000001, {.years = 20'000'000}},
        {1000, -200.0000000000001, {.years = 20'000'000}},
        {7.3e-200, -200.00000000000003, {.years = 20'000'000}},
        {-1.5e200, -200.0000000000067, {.years = 20'000'000}},
        {8.988393787159615E305, -200.0000000000067, {.years = 20'000'000}},
        // Denormal capitals: blocks in whole steps of 2^-1074.
        {3e-310, -200.000000000001, {.years = 20'000'000}},
        {1e-312, -200.000001, {.years = 20'000'000}},
        {1e-313, -200.0000001, {.years = 20'000'000}},
        {5e-324, -200.1, {.years = 1'000'000}},
        // Blocks of one and two years, long ones between short ones.
        {3.1e-309, -200.0000000624, {.years = 20'000'000}},
        {5e-309, -200.0000000624, {.years = 20'000'000}},
        {1.2e-308, -200.0000000624, {.years = 20'000'000}},
        // Faster growth: short blocks, or none.
        {1, -201, {.years = 100'000}},
        {1e-300, -250, {.years = 100'000}},
        {1, -399.99, {.years = 100'000}},
        {1, -1000, {.years = 100'000}},
        {1, -1e5, {.years = 100'000}},
        // From -200 to -100 %: the magnitude shrinks, or swings.
        {1000, -200, {.years = 100'000}},
        {1000, -199.9999999, {.years = 100'000}},
        {1e300, -150, {.years = 100'000}},
        {3e-310, -199.99999999, {.years = 100'000}},
        // The limits: twice the start as a positive capital, the magnitude
        // at a year's start and end, the product's overflow.
        {1, -200.0000001, {.years = 1'000'000'000, .above = 1.0001}},
        {1, -200.0000001, {.years = 1'000'000'000, .above = 1.0000001}},
        {1, -200.0000001, {.years = 1'000'000'000, .end = 1.001}},
        {1, -200.0000001, {.years = 1'000'000'000, .start = 1.001}},
        {3e-310, -200.00000001, {.years = 1'000'000'000, .above = 3.001e-310}},
        {1e307, -200.000001, {.years = 1'000'000'000}},
        {1.7e306, -200.00000000001, {.years = 1'000'000'000}},
        {-1e307, -200.000001, {.years = 1'000'000'000, .above = -1}},
        // Limits reached after millions of years, the stretches before them
        // taken with only the positive capital's limit checked.
        {1, -200.00001, {.years = 1'000'000'000, .end = 1.5}},
        {-1, -200.00001, {.years = 1'000'000'000, .start = 1.5}},
        {3e-310, -200.00001, {.years = 1'000'000'000, .end = 4e-310}},
        {1e-300, -200.000000001, {.years = 20'000'000, .end = 1.000001e-300}},
        {1.7e306, -200.000001, {.years = 1'000'000'000}},
    };
    for (const Case& c : cases) expectTheLoops(c.capital, c.rate, c.limits);
}

// Just around -200 %, where the years follow a table of the product's and
// the quotient's roundings: across a binade's end and start, across the
// product's 2^105 (its rounding changes from 2^52 to 2^53 units), below the
// magnitudes whose quotient reaches the next binade, through a product that
// is a tie (1.0625 at -(200 + 2^-42): rest m is a whole multiple of 2^48),
// and with every limit.
TEST(Turn, JustAroundMinus200) {
    const double tie = -(200 + 0x1p-42), tieBelow = -(200 - 0x1p-42);
    const Case cases[] = {
        {1.9999999, -200.0000001, {.years = 2'000'000}},
        {-1.2799999, -200.0000001, {.years = 2'000'000}},
        {1.0000001, -199.9999999, {.years = 2'000'000}},
        {0x1p-1020, -199.9999999, {.years = 2'000'000}},
        // The smallest normal binade, whose unit 2^-1074 the denormals share:
        // out of it at its end, and down into the denormals.
        {0x1.8p-1022, -200.0000001, {.years = 2'000'000}},
        {-0x1.fffffp-1022, -200.0000001, {.years = 2'000'000}},
        {0x1.000001p-1022, -199.9999999, {.years = 2'000'000}},
        {3e-308, -200.0000000624, {.years = 2'000'000, .above = 3.00001e-308}},
        {0x1.ffffffp1000, -200.0000001, {.years = 2'000'000}},
        {1.0625, tie, {.years = 2'000'000}},
        {1.0625, tieBelow, {.years = 2'000'000}},
        {1.5, -(200 + 0x1p-30), {.years = 2'000'000}},
        {1.5, -(200 - 0x1p-30), {.years = 2'000'000}},
        {1, -(200 + 0x1p-25), {.years = 2'000'000}},
        {1, -200.0000001, {.years = 2'000'000, .above = 1.0001}},
        {-1, -200.0000001, {.years = 2'000'000, .above = -2}},
        {1, -199.9999999, {.years = 2'000'000, .above = 0.5}},
        {1, -200.0000001, {.years = 2'000'000, .end = 1.0002}},
        {1.5, -199.9999999, {.years = 2'000'000, .start = 1.4999}},
    };
    for (const Case& c : cases) expectTheLoops(c.capital, c.rate, c.limits);
    // Capitals with few bits, whose products are ties now and then.
    for (const double excess : {0x1p-42, -0x1p-42, 0x1p-40 * 3, -0x1p-36 * 5, 0x1p-24, -0x1p-24})
        for (const double capital : {1.0, 1.25, 1.0625, 1.75, 0x1.0001p0, 0x1.fffep0})
            expectTheLoops(capital, -(200 + excess), {.years = 300'000});
}

// After any number of years the capital is the loop's: the jumps end where
// the years end, in the middle of a block as anywhere else.
TEST(Turn, EveryNumberOfYears) {
    for (const double rate : {-200.0000001, -200.00000000001, -200.000000000001}) {
        for (const double capital : {1.0, 3e-310, 1e300}) {
            for (std::int64_t years = 1; years < 2'000'000; years = years * 3 + 1)
                expectTheLoops(capital, rate, {.years = years});
        }
    }
}

TEST(Turn, RandomInputs) {
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> exponent(-320, 307), excess(-15, -1), unit(0, 1);
    for (int i = 0; i < 2000; ++i) {
        const double capital = std::pow(10.0, exponent(random)) * (random() % 2 ? 1 : -1.7);
        const double rate = -200 - std::pow(10.0, excess(random)) * (i % 7 == 0 ? -1 : 1);
        TurningLimits limits{.years = static_cast<std::int64_t>(unit(random) * 200000)};
        if (i % 3 == 0) limits.above = std::fabs(capital) * (1 + unit(random) * 1e-3);
        if (i % 5 == 0) limits.end = std::fabs(capital) * (1 + unit(random) * 1e-3);
        if (i % 11 == 0) limits.start = std::fabs(capital) * (1 + unit(random) * 1e-3);
        expectTheLoops(capital, rate, limits);
        if (::testing::Test::HasFailure()) break;
    }
}

// A capital of 0 stays 0; a magnitude that stands still swings between K and -K.
TEST(Turn, CapitalsThatComeBack) {
    const Case cases[] = {
        {0, -300, {.years = 1000}},
        {5e-324, -250, {.years = 1000}},
        {33518, -200.00000000000003, {.years = 1'000'000}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StopName(compound::Turn(c.capital, c.rate, c.limits, progress::Unwatched()).stop), std::string("Cycle"));
        expectTheLoops(c.capital, c.rate, c.limits);
    }
}

}  // namespace
