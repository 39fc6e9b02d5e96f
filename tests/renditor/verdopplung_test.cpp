// SPDX-License-Identifier: GPL-3.0-or-later
// The doubling count: the loop's own answers, and where the loop would
// never end or run for more than 2147483647 years; the shared run-jumping
// of a growing capital (compound) it is built on.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "verdopplung.h"
#include "verdopplungsschleife.h"
#include "finest.h"
#include "growth.h"
#include "interest_year.h"

using verdopplung::Verdopplungsjahre;
using verdopplung::VerdopplungsjahreSchrittweise;

namespace {

// How the count ends where it gives no count: the kind of the exception and
// its message.
std::string endingOf(double k, double p) {
    try {
        Verdopplungsjahre(k, p);
    } catch (const numtext::Refusal& answer) {
        return std::string("Refusal: ") + answer.what();
    } catch (const numtext::ArithmeticError& failure) {
        return std::string("ArithmeticError: ") + failure.what();
    }
    return "no failure";
}

struct Case {
    double kapital, zinssatz;
    int jahre;
};

TEST(Verdopplungsjahre, CountsOfTheYearlyLoop) {
    const Case cases[] = {
        {1000, 5, 15}, {1000, 7, 11}, {1000, 10, 8}, {100, 100, 2}, {1000, 200, 1},
        {-100, 5, 0},  {2500, 3.5, 21}, {1000.5, 5, 15}, {-1e308, -500, 0}, {1, 1e300, 1},
        {1000, -300, 2},  // -2000, then 4000
        {1000, -250, 2},  // -1500, 2250
        {5e-324, 150, 1},  // the smallest denormal: 1.5 units of interest round to 2
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Verdopplungsjahre(c.kapital, c.zinssatz), c.jahre) << c.kapital << " at " << c.zinssatz;
        EXPECT_EQ(VerdopplungsjahreSchrittweise(c.kapital, c.zinssatz), c.jahre) << c.kapital << " at " << c.zinssatz;
    }
}

// How the loop would end without a bound on its count, where it does not
// end with a count: never (a Refusal kNeverDoubles), after more than
// 2147483647 years (a Refusal kTooManyYears) or by leaving the doubles
// (ArithmeticError kOverflow). Several of these lie far beyond where a
// bounded loop would stop looking.
TEST(Verdopplungsjahre, EndsAsTheUnboundedLoopWould) {
    struct Ending {
        double kapital, zinssatz;
        const char* message;
    };
    using verdopplung::kNeverDoubles, verdopplung::kTooManyYears, numtext::kOverflow;
    const Ending endings[] = {
        // The loop never ends.
        {0, 5, kNeverDoubles}, {-0.0, 5, kNeverDoubles}, {0, -300, kNeverDoubles},
        {1000, 0, kNeverDoubles}, {1000, -0.0, kNeverDoubles}, {1000, -50, kNeverDoubles},
        {1000, -100, kNeverDoubles}, {1000, -150, kNeverDoubles}, {1000, -200, kNeverDoubles},
        {1, 1e-17, kNeverDoubles}, {1e300, 1e-20, kNeverDoubles},
        {4503599627370496.0, 1e-14, kNeverDoubles},  // 2^52: the interest is below half a unit and never counts
        {5e-324, 50, kNeverDoubles},                 // half the smallest denormal rounds to 0
        // An interest among the denormals on a capital whose unit is 2^1024
        // of the smallest steps: far below half a unit.
        {4, 1e-306, kNeverDoubles}, {1e-280, 1e-30, kNeverDoubles},
        // Sign turning among the denormals: the interest rounds to -2 K, the
        // capital swings between K and -K.
        {5e-324, -210, kNeverDoubles}, {5e-324, -250, kNeverDoubles},
        {1e-322, -201, kNeverDoubles}, {1e-322, -202.4, kNeverDoubles},
        // The magnitude stands still: the capital swings between K and -K.
        {33518, -200.00000000000003, kNeverDoubles},
        {364296.7, -200.00000000000003, kNeverDoubles},
        // The capital stops changing after about 2.78e9 years, below twice its start.
        {5.3169103428141283E36, 7.4738499326272994E-15, kNeverDoubles},

        // More than the largest integer of years.
        {4503599627370496.0, 2.3e-14, kTooManyYears},  // one unit a year at the start: 2^52 years would be needed
        {1000, 1e-10, kTooManyYears},                  // about 6.9e11 years
        {1000, 3.2e-8, kTooManyYears},                 // about 2.17e9 years
        {1000, -200.0000000000001, kTooManyYears},
        {1000, -200.00000001, kTooManyYears},  // about 6.9e9 years, sign turning
        // 3 * 2^-1074 of interest on 3 * 2^-1022 is 1.5 units of the capital:
        // a tie, which stays for all 2^31 years, all taken in jumps.
        {6.675221575521604e-308, 2.220446049250313e-14, kTooManyYears},
        // 100 times the rate: about 150 units a year, and from 150 on each
        // step's end is a stretch of about 1.5e9 years whose quotient is a
        // tie of the division (30050 / 100 steps at the first).
        {6.675221575521604e-308, 2.220446049250313e-12, kTooManyYears},
        {1.01e-305, 1e-10, kTooManyYears},

        // The first product K p already leaves the doubles.
        {8.8670794088595931E306, -200.00000000000003, kOverflow},
        {2.991624517032327E307, -34.935977834554684, kOverflow},
        {1.7e308, -150, kOverflow},
        // K p or K + z of some year leaves the doubles.
        {1000, -1e300, kOverflow},
        {1e300, 1e10, kOverflow},
        {1.7e308, 1, kOverflow},  // twice the start lies beyond the doubles
    };
    for (const Ending& e : endings) {
        const std::string kind = std::string_view(e.message) == kOverflow ? "ArithmeticError: " : "Refusal: ";
        EXPECT_EQ(endingOf(e.kapital, e.zinssatz), kind + e.message) << e.kapital << " at " << e.zinssatz;
    }
}

// The slowest inputs once measured, with the loop's counts; the denormal
// ones are followed in whole steps of 2^-1074, run by run.
TEST(Verdopplungsjahre, SlowInputsKeepTheLoopsCounts) {
    const Case cases[] = {
        {1000, 0.0000004, 173286796}, {1000, 4.44e-7, 156114231}, {1e-307, 6e-7, 115524531},
        {1e-310, -200.00001, 6931474}, {1e-312, -200.000001, 69314722},
    };
    for (const Case& c : cases) EXPECT_EQ(Verdopplungsjahre(c.kapital, c.zinssatz), c.jahre) << c.kapital << " at " << c.zinssatz;
}

// A long count reports its progress in years against the bound, and a
// report that cancels ends it at once.
TEST(Verdopplungsjahre, ReportsProgressAndCanBeCancelled) {
    for (const double zinssatz : {-200.0000001, 0.0000004}) {
        std::vector<std::int64_t> done;
        progress::Progress progress([&](std::int64_t years, std::int64_t total) {
            EXPECT_EQ(total, 2147483647);
            done.push_back(years);
            if (done.size() == 3) throw progress::Cancelled{};
        });
        EXPECT_THROW(Verdopplungsjahre(1000, zinssatz, progress), progress::Cancelled) << zinssatz;
        ASSERT_EQ(done.size(), 3u);
        EXPECT_GT(done[0], 0);
        EXPECT_LT(done[0], done[1]);
        EXPECT_LT(done[1], done[2]);
    }
}

// The jumps over runs of equal yearly steps give the loop's count to the
// year, also where the runs are long.
TEST(Verdopplungsjahre, AgreesWithTheLoopOverLongRuns) {
    const Case cases[] = {
        {1000, 1e-6, 0}, {1, 3.3e-7, 0}, {6.02e23, 1.5e-6, 0},
        {3e-310, 5e-6, 0},  // a denormal capital: the finest spacing of the doubles
    };
    for (const Case& c : cases) {
        const int expected = VerdopplungsjahreSchrittweise(c.kapital, c.zinssatz);
        EXPECT_GT(expected, 1000000);
        EXPECT_EQ(Verdopplungsjahre(c.kapital, c.zinssatz), expected) << c.kapital << " at " << c.zinssatz;
    }
}

TEST(Verdopplungsjahre, AgreesWithTheLoopOnRandomInputs) {
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<double> exponent(-12, 12), rateExponent(-2, 3);
    for (int i = 0; i < 3000; ++i) {
        const double k = std::pow(10.0, exponent(random)) * (random() % 2 ? 1 : 7.3);
        double p = std::pow(10.0, rateExponent(random));
        if (i % 10 == 0) p = -200 - p;  // sign turning every year
        if (i % 10 == 1) p = std::round(p * 100) / 100;
        EXPECT_EQ(Verdopplungsjahre(k, p), VerdopplungsjahreSchrittweise(k, p)) << k << " at " << p;
    }
}

}  // namespace

// The years of a growing capital, run by run, against the same years one by
// one with the same stops.
namespace {

compound::Run yearByYear(double capital, double rate, const compound::Limits& limits) {
    std::int64_t years = 0;
    for (;;) {
        if (years >= limits.years) return {capital, years, compound::Stop::Years};
        if (std::fabs(capital) > limits.start) return {capital, years, compound::Stop::Limit};
        const double next = capital + capital * rate / 100.0;
        if (!std::isfinite(next) || std::fabs(next) > limits.end) return {capital, years, compound::Stop::Limit};
        if (next == capital) return {capital, years, compound::Stop::Still};
        capital = next;
        ++years;
    }
}

void expectSameRun(double capital, double rate, const compound::Limits& limits) {
    const compound::Run fast = compound::Grow(capital, rate, limits, progress::Unwatched());
    const compound::Run slow = yearByYear(capital, rate, limits);
    EXPECT_EQ(fast.years, slow.years) << capital << " at " << rate;
    EXPECT_EQ(fast.capital, slow.capital) << capital << " at " << rate;
    EXPECT_EQ(fast.stop, slow.stop) << capital << " at " << rate;
}

}  // namespace

TEST(Zinslauf, StopsWhereTheYearByYearLoopStops) {
    struct Stops {
        double capital, rate;
        compound::Limits limits;
    };
    const Stops cases[] = {
        {1000, 1e-6, {.years = 3000000}},                          // long runs of equal steps
        {-1000, 1e-6, {.years = 3000000}},                         // the same with the sign turned
        {1000, 1e-6, {.years = 100000000, .end = 1000.5}},         // the end limit inside a run
        {1000, 1e-6, {.years = 100000000, .start = 1000.25}},      // the start limit inside a run
        {4503599627370496.0, 1e-14, {.years = 10}},                // below half a unit: still at once
        {1.7e308, 1, {.years = 100}},                              // K + z leaves the doubles
        {1e300, 1e10, {.years = 100}},                             // K p leaves the doubles
        {3e-310, 5e-6, {.years = 2000000}},                        // the finest grid, in integers
        {1e-307, 6e-7, {.years = 2000000}},                        // a denormal interest on a normal capital
        {6.675221575521604e-308, 2.220446049250313e-14, {.years = 1000000}},  // a tie on every year
        {0, 5, {.years = 10}},
    };
    for (const Stops& c : cases) expectSameRun(c.capital, c.rate, c.limits);
}

TEST(Zinslauf, AgreesWithTheYearByYearLoopOnRandomInputs) {
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 400; ++i) {
        // Capitals of every size, from the denormals to the largest doubles.
        double capital = std::ldexp(1 + unit(random), static_cast<int>(random() % 2098) - 1074);
        if (i % 2 == 1) capital = -capital;
        double rate = std::pow(10.0, -16 * unit(random));
        if (std::fabs(capital) < 1e-300) rate = std::pow(10.0, 2 - 9 * unit(random));
        compound::Limits limits{.years = static_cast<std::int64_t>(unit(random) * 100000)};
        if (i % 3 == 0) limits.end = std::fabs(capital) * (1 + unit(random) * 1e-9);
        if (i % 5 == 0) limits.start = std::fabs(capital) * (1 + unit(random) * 1e-10);
        expectSameRun(capital, rate, limits);
    }
}

// The integer rounding on the finest grid gives what the double operations give.
TEST(Zinslauf, FinestGridRoundsAsTheDoubles) {
    namespace finest = compound::finest;
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 200000; ++i) {
        const double amount = finest::Amount(finest::Nearest(random() >> (random() % 62 + 2)));
        ASSERT_EQ(finest::Amount(finest::Steps(amount)), amount);
        const double factor = i % 4 == 0 ? 200 + std::ldexp(unit(random), -static_cast<int>(random() % 50))
                                         : std::pow(2.0, unit(random) * 80 - 60);
        const double product = amount * factor;
        if (!(product < 0x1p-1012)) continue;
        const std::uint64_t steps = finest::Times(finest::Steps(amount), factor);
        ASSERT_EQ(finest::Amount(steps), product) << amount << " * " << factor;
        ASSERT_EQ(finest::Amount(finest::Over(steps, 100)), product / 100.0) << product << " / 100";
        ASSERT_EQ(finest::Amount(finest::Nearest(finest::Steps(product) + finest::Steps(amount))), product + amount);
    }
}
