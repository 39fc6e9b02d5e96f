// The doubling count: the loop's own answers, and where the loop would
// never end or run for more than 2147483647 years.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "verdopplung.h"

using udoppel::Verdopplungsjahre;
using udoppel::VerdopplungsjahreSchrittweise;

namespace {

std::string failureOf(double k, double p) {
    try {
        Verdopplungsjahre(k, p);
    } catch (const numtext::ArithmeticError& e) {
        return e.what();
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

TEST(Verdopplungsjahre, LoopsWithoutEndAreReported) {
    const double never[][2] = {
        {0, 5},      {-0.0, 5},   {0, -300},   {1000, 0},  {1000, -0.0}, {1000, -50},
        {1000, -100}, {1000, -150}, {1000, -200}, {1, 1e-17}, {1e300, 1e-20},
        {4503599627370496.0, 1e-14},  // 2^52: the interest is below half a unit and never counts
        {5e-324, 50},                 // half the smallest denormal rounds to 0
        // Sign turning among the denormals: the interest rounds to -2 K, the
        // capital swings between K and -K.
        {5e-324, -210}, {5e-324, -250}, {1e-322, -201}, {1e-322, -202.4},
    };
    for (const auto& [k, p] : never) EXPECT_EQ(failureOf(k, p), udoppel::kNeverDoubles) << k << " at " << p;
}

TEST(Verdopplungsjahre, MoreThanTheLargestIntegerOfYears) {
    // One unit a year at the start: 2^52 years would be needed.
    EXPECT_EQ(failureOf(4503599627370496.0, 2.3e-14), udoppel::kTooManyYears);
    EXPECT_EQ(failureOf(1000, 1e-10), udoppel::kTooManyYears);        // about 6.9e11 years
    EXPECT_EQ(failureOf(1000, 3.2e-8), udoppel::kTooManyYears);       // about 2.17e9 years
    EXPECT_EQ(failureOf(1000, -200.0000000000001), udoppel::kTooManyYears);
    EXPECT_EQ(failureOf(1000, -200.00000001), udoppel::kTooManyYears);  // about 6.9e9 years, sign turning
    // 3 * 2^-1074 of interest on 3 * 2^-1022 is 1.5 units of the capital:
    // a tie, which stays for all 2^31 years, all taken in jumps.
    EXPECT_EQ(failureOf(6.675221575521604e-308, 2.220446049250313e-14), udoppel::kTooManyYears);
    EXPECT_EQ(failureOf(1.01e-305, 1e-10), udoppel::kTooManyYears);
}

TEST(Verdopplungsjahre, OverflowOfTheCapital) {
    EXPECT_EQ(failureOf(1e300, 1e10), numtext::kOverflow);
    EXPECT_EQ(failureOf(1.7e308, 1), numtext::kOverflow);  // twice the start lies beyond the doubles
    EXPECT_EQ(failureOf(1000, -1e300), numtext::kOverflow);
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
