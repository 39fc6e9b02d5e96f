// SPDX-License-Identifier: GPL-3.0-or-later
#include "verdopplung.h"

#include "growth.h"
#include "interest_year.h"
#include "turning.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace verdopplung {
namespace {

using numtext::Integer;
using numtext::Refusal;

constexpr std::int64_t kMaxYears = std::numeric_limits<Integer>::max();
constexpr std::int64_t kUnbounded = std::int64_t{1} << 62;
// A swinging capital whose product is this close to the overflow is
// followed for kCreepingYears years.
constexpr double kNearOverflow = 0x1p1023;
constexpr int kCreepingYears = 1 << 20;

// A positive rate: the capital grows until a year ends above the target,
// the loop's overflow, or a year that no longer changes it.
Integer growingCapital(double start, double rate, progress::Progress& progress) {
    const double target = start * 2.0;  // infinite past the doubles: then only an overflow ends the loop
    const compound::Run run = compound::Grow(start, rate, {.years = kUnbounded, .end = target}, progress, {0, kMaxYears});
    if (run.stop == compound::Stop::Still) throw Refusal(kNeverDoubles);
    // The next year ends above the target, or fails.
    const std::int64_t year = run.years + 1;
    if (year > kMaxYears) throw Refusal(kTooManyYears);
    compound::CheckedYear(run.capital, rate);
    return static_cast<Integer>(year);
}

// A rate p below -200 % turns the sign every year while the magnitude
// grows by about (q - 200) / 100 of itself a year, q = -p. Where even the
// fastest growth the rounding allows needs more than 2147483647 years to
// reach twice the start or the overflow, and the slowest still grows every
// year (so the loop surely ends some day), the answer is known at once.
// Each year the magnitude grows by at least the slowest and at most the
// fastest growth that the rounding allows: the product errs by at most
// 2^-53 a q, which the division turns into 2^-53 a q / 100, the quotient by
// 2^-53 a q / 100 and the difference by 2^-53 a (all relative to the
// magnitude: (2 q / 100 + 1) 2^-53), and by half a step of 2^-1074 each at
// most where a value is denormal. The start is the smallest magnitude where
// it grows every year. Both terms are taken a little wider: 1.01 for the
// difference, whose size a (1 + excess) is below 1.01 a wherever the answer
// can be yes (an excess below 1e-9); 1.51 steps for the three half steps, so
// that the rounding of this bound itself cannot make it too small.
bool surelyTooManyYears(double start, double rate) {
    const double q = -rate, target = start * 2.0;
    const double excess = (q - 200.0) / 100.0;
    const double rounding = (2 * q / 100 + 1.01) * 0x1p-53 + 1.51 * 0x1p-1074 / start;
    const double slowest = excess * (1 - 0x1p-50) - rounding;
    const double fastest = excess * (1 + 0x1p-50) + rounding;
    if (!(slowest > 0)) return false;
    // Twice the start, or the magnitude whose product overflows.
    const double end = std::min(target, std::numeric_limits<double>::max() / q);
    const double fewestYears = std::log(end / start) / std::log1p(fastest);
    return fewestYears * (1 - 1e-9) > static_cast<double>(kMaxYears) + 2;
}

// The years of such a capital as the loop runs them (compound::Turn): the
// loop ends in the first year that ends with a positive capital above twice
// the start, fails in the first whose product leaves the doubles, and never
// ends where the capital comes back to one it had before.
Integer turningCapital(double start, double rate, progress::Progress& progress) {
    if (std::isinf(start * -rate)) compound::CheckedYear(start, rate);  // the first product overflows
    if (surelyTooManyYears(start, rate)) throw Refusal(kTooManyYears);
    const compound::Run run =
        compound::Turn(start, rate, {.years = kMaxYears, .above = start * 2.0}, progress, {0, kMaxYears});
    if (run.stop == compound::Stop::Cycle) throw Refusal(kNeverDoubles);
    if (run.stop == compound::Stop::Years) throw Refusal(kTooManyYears);
    // The next year ends above twice the start, or its product overflows.
    compound::CheckedYear(run.capital, rate);
    return static_cast<Integer>(run.years + 1);
}

}  // namespace

Integer Verdopplungsjahre(double capital, double rate, progress::Progress& progress) {
    if (capital < 0) return 0;  // twice the start lies below the start: no year runs
    if (capital == 0) throw Refusal(kNeverDoubles);
    if (rate > 0) return growingCapital(capital, rate, progress);
    if (rate >= -200) {
        // The capital shrinks, or swings between K and -K: the first year has
        // the largest product K p, and fails where any does; only from -200
        // to -100 % may the rounding let the magnitude creep up by a unit
        // now and then, which counts where the product is that close to the
        // largest double.
        double swinging = compound::CheckedYear(capital, rate).capital;
        if (rate < -100 && capital * -rate > kNearOverflow)
            for (int year = 1; year < kCreepingYears; ++year) swinging = compound::CheckedYear(swinging, rate).capital;
        throw Refusal(kNeverDoubles);
    }
    return turningCapital(capital, rate, progress);
}

}  // namespace verdopplung
