#include "verdopplung.h"

#include "zinslauf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace udoppel {
namespace {

using numtext::ArithmeticError;
using numtext::Integer;
using numtext::Real;

constexpr std::int64_t kMaxYears = std::numeric_limits<Integer>::max();
constexpr double kSmallestStep = 0x1p-1074;
constexpr std::int64_t kUnbounded = std::int64_t{1} << 62;

// One year, checked: z := K p / 100; K := K + z.
double nextYear(double capital, double rate) {
    const Real interest = Real(capital) * Real(rate) / Real(100.0);
    return (Real(capital) + interest).value();
}

// A positive rate: the capital grows until a year ends above the target,
// the loop's overflow, or a year that no longer changes it.
Integer growingCapital(double start, double rate, progress::Progress& progress) {
    const double target = start * 2.0;  // infinite past the doubles: then only an overflow ends the loop
    const zinslauf::Run run = zinslauf::Grow(start, rate, {.years = kUnbounded, .end = target}, progress, {0, kMaxYears});
    if (run.stop == zinslauf::Stop::Still) throw ArithmeticError(kNeverDoubles);
    // The next year ends above the target, or fails.
    const std::int64_t year = run.years + 1;
    if (year > kMaxYears) throw ArithmeticError(kTooManyYears);
    nextYear(run.capital, rate);
    return static_cast<Integer>(year);
}

// A rate below -200 % turns the sign every year and the amount grows; the
// loop ends in a year with a positive capital above twice the start. The
// rounding does not keep the yearly steps equal here, so the years are run
// one by one, once the count has been estimated to stay in range: each year
// multiplies the amount by |1 + p/100| up to a relative error of about
// 2^-51, which over 2^31 years moves the count by far less than 1 %.
// Among the denormals the rounding is absolute and can eat the growth: the
// interest of 1 unit at -210 % is -2.1 units, rounded to -2, and the capital
// swings between 1 and -1 unit for ever: a year that turns K into -K turns
// -K into K the year after, as the rounding treats both signs alike.
// There a year can also add up to half a unit more than the rate gives, so
// for a denormal start the estimate takes the fastest growth that rounding
// allows, and "too many years" is said only where even that is too slow.
Integer alternatingCapital(double start, double rate) {
    double excess = (-rate - 200.0) / 100.0;
    if (start < std::numeric_limits<double>::min()) excess += 1.0 / (start / kSmallestStep);
    const double growth = std::log1p(excess);
    const double estimate = std::log(2.0) / growth;
    if (!(estimate < 1.01 * static_cast<double>(kMaxYears))) throw ArithmeticError(kTooManyYears);
    const double target = start * 2.0;
    std::int64_t years = 0;
    double capital = start;
    while (capital <= target) {
        if (years == kMaxYears) throw ArithmeticError(kTooManyYears);
        const double next = nextYear(capital, rate);
        // A swing between K and -K that stays at or below the target never ends.
        if (next == -capital && std::fabs(capital) <= target) throw ArithmeticError(kNeverDoubles);
        capital = next;
        ++years;
    }
    return static_cast<Integer>(years);
}

}  // namespace

Integer Verdopplungsjahre(double kapital, double zinssatz, progress::Progress& progress) {
    if (kapital < 0) return 0;  // twice the start lies below the start: no year runs
    if (kapital == 0) throw ArithmeticError(kNeverDoubles);
    if (zinssatz > 0) return growingCapital(kapital, zinssatz, progress);
    if (zinssatz >= -200) {
        // The capital shrinks, or swings between K and -K: the first year has
        // the largest product K p, and fails where any does.
        nextYear(kapital, zinssatz);
        throw ArithmeticError(kNeverDoubles);
    }
    return alternatingCapital(kapital, zinssatz);
}

Integer VerdopplungsjahreSchrittweise(double kapital, double zinssatz, Integer limit) {
    const double target = kapital * 2.0;  // compared only; infinite past the range
    std::int64_t years = 0;
    double capital = kapital;
    while (capital <= target) {
        if (years == limit) throw ArithmeticError(kTooManyYears);
        capital = nextYear(capital, zinssatz);
        ++years;
    }
    return static_cast<Integer>(years);
}

}  // namespace udoppel
