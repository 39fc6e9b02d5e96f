// SPDX-License-Identifier: GPL-3.0-or-later
#include "verdopplung.h"

#include "cycle_search.h"
#include "finest.h"
#include "growth.h"
#include "interest_year.h"
#include "last_where.h"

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

// A rate p below -200 % turns the sign every year. With q = -p the year
// takes a capital of magnitude a to one of magnitude
//     a' = (a q / 100) - a        (each operation rounded)
// and turns its sign, as the rounding treats both signs alike: the loop
// follows this one map of a positive magnitude and ends in the first even
// year whose magnitude is above twice the start, or fails in the first year
// whose product a q leaves the doubles. The excess of the growth,
// (q - 200) / 100 a year, is small just below -200 %, where the rounding
// (half a unit per operation) moves each year's step by about as much: the
// magnitude can stand still, swing or shrink, and the years are followed
// one by one, with two exceptions:
// - Where even the fastest growth the rounding allows needs more than
//   2147483647 years to reach twice the start or the overflow, and the
//   slowest still grows every year (so the loop surely ends some day), the
//   answer is known at once.
// - Among the denormals every amount is a whole number of steps 2^-1074, and
//   while a q stays below 2^53 steps no product is rounded to a coarser
//   spacing: the year's step b(a) - 2a, with b(a) the rounded a q / 100, then
//   never decreases as a grows, and runs of years with the same step are
//   taken in one jump, found by a search over the magnitudes. All of this is
//   worked out in integers (see compound::finest), as denormal double
//   operations would cost fifty times more.
// A loop that comes back to an earlier capital (a magnitude that stands
// still swings between K and -K) never ends; Brent's cycle search notices it
// within a few turns of the cycle.
class TurningCapital {
public:
    TurningCapital(double start, double rate, progress::Progress& progress)
        : q_(-rate), rate_(rate), target_(start * 2.0), magnitude_(start), progress_(progress) {}

    Integer years() {
        failIfTheProductOverflows();
        if (surelyTooManyYears()) throw Refusal(kTooManyYears);
        for (;;) {
            const bool ended = magnitude_ < kFinestGridEnd && q_ < kLargestFactorInSteps ? yearsOnTheFinestGrid()
                                                                                          : yearsInDoubles();
            if (ended) return static_cast<Integer>(year_);
        }
    }

private:
    static constexpr double kFinestGridEnd = 0x1p-1021;  // 2^53 steps: the finest grid ends here
    static constexpr std::uint64_t kFinestGridEndSteps = std::uint64_t{1} << 53;
    static constexpr double kLargestFactorInSteps = 1024;  // a q stays below 2^63 steps
    static constexpr int kYearsPerReport = 1 << 16;
    // A search costs about 50 years in integers: runs shorter than 1 / this are taken year by year.
    static constexpr double kShortestRunWorthASearch = 1.0 / 256;

    void failIfTheProductOverflows() const {
        if (std::isinf(magnitude_ * q_)) compound::CheckedYear(magnitude_, rate_);  // raises the overflow
    }

    // Each year the magnitude grows by at least the slowest and at most the
    // fastest growth that the rounding allows: the product errs by at most
    // 2^-53 a q, which the division turns into 2^-53 a q / 100, the quotient
    // by 2^-53 a q / 100 and the difference by 2^-53 a (all relative to the
    // magnitude: (2 q / 100 + 1) 2^-53), and by half a step each at most
    // where a value is denormal. The start is the smallest magnitude where
    // it grows every year. Both terms are taken a little wider: 1.01 for
    // the difference, whose size a (1 + excess) is below 1.01 a wherever
    // the answer can be yes (an excess below 1e-9); 1.51 steps for the
    // three half steps, so that the rounding of this bound itself cannot
    // make it too small.
    bool surelyTooManyYears() const {
        const double start = magnitude_;
        const double excess = (q_ - 200.0) / 100.0;
        const double rounding = (2 * q_ / 100 + 1.01) * 0x1p-53 + 1.51 * compound::finest::kStep / start;
        const double slowest = excess * (1 - 0x1p-50) - rounding;
        const double fastest = excess * (1 + 0x1p-50) + rounding;
        if (!(slowest > 0)) return false;
        // Twice the start, or the magnitude whose product overflows.
        const double end = std::min(target_, std::numeric_limits<double>::max() / q_);
        const double fewestYears = std::log(end / start) / std::log1p(fastest);
        return fewestYears * (1 - 1e-9) > static_cast<double>(kMaxYears) + 2;
    }

    // One more year done with the magnitude `next`: true where the loop ends
    // with it. Throws where the loop never ends.
    bool endsWith(double next) {
        ++year_;
        if (year_ % 2 == 0 && next > target_) return true;
        if (year_ % kYearsPerReport == 0) progress_(year_, kMaxYears);
        // The signed capital, in which the loop would come back to an earlier one.
        if (cycle_.Repeats(year_ % 2 == 0 ? next : -next)) throw Refusal(kNeverDoubles);
        return false;
    }

    void forgetCycle() { cycle_ = compound::CycleSearch(0); }  // no capital is 0

    // Year by year in doubles, while the magnitude is normal; true where the
    // loop ends.
    bool yearsInDoubles() {
        forgetCycle();
        while (magnitude_ >= kFinestGridEnd || q_ >= kLargestFactorInSteps) {
            if (year_ == kMaxYears) throw Refusal(kTooManyYears);
            const double product = magnitude_ * q_;
            if (std::isinf(product)) compound::CheckedYear(magnitude_, rate_);  // the year's own overflow
            const double next = product / 100.0 - magnitude_;
            if (endsWith(next)) return true;
            magnitude_ = next;
        }
        return false;
    }

    // Year by year, and run by run, in whole steps; true where the loop ends.
    bool yearsOnTheFinestGrid() {
        forgetCycle();
        const compound::finest::Split factor(q_);
        const std::uint64_t targetSteps = compound::finest::Steps(std::min(target_, kFinestGridEnd));
        // Magnitudes whose product a q stays on the finest grid.
        const auto lastOnFinestProducts =
            static_cast<std::uint64_t>(static_cast<double>(kFinestGridEndSteps) / q_ * (1 - 0x1p-50)) - 1;
        const double excess = (q_ - 200.0) / 100.0;
        auto next = [&](std::uint64_t steps) {
            const std::uint64_t product = compound::finest::Times(steps, factor);
            return compound::finest::Nearest(compound::finest::Over(product, 100) - steps);
        };
        std::uint64_t steps = compound::finest::Steps(magnitude_);
        while (steps < kFinestGridEndSteps) {
            if (year_ == kMaxYears) throw Refusal(kTooManyYears);
            const std::uint64_t after = next(steps);
            // A run lasts about 1 / (excess step) years; its end is searched
            // across the rounding's noise of about 1 / excess magnitudes.
            const bool worthASearch = static_cast<double>(after - steps) * excess < kShortestRunWorthASearch;
            if (after > steps && steps <= lastOnFinestProducts && worthASearch) {
                const std::int64_t run = yearsOfEqualSteps(steps, after - steps, lastOnFinestProducts, targetSteps, next);
                if (run > 1) {
                    steps += static_cast<std::uint64_t>(run) * (after - steps);
                    year_ += run;
                    if (year_ % kYearsPerReport < run) progress_(year_, kMaxYears);
                    forgetCycle();
                    continue;
                }
            }
            if (endsWith(compound::finest::Amount(after))) return true;
            steps = after;
        }
        magnitude_ = compound::finest::Amount(steps);
        return false;
    }

    // The years from `steps` on that all add `step` (the step of the first),
    // none ending above the target nor starting past `lastStart`, none past
    // the count's bound. The step b(a) - 2a grows with a; a run ends at the
    // last magnitude whose step is still `step`, found by galloping from a
    // guess by the excess and bisecting.
    template <typename Next>
    std::int64_t yearsOfEqualSteps(std::uint64_t steps, std::uint64_t step, std::uint64_t lastStart,
                                   std::uint64_t targetSteps, const Next& next) const {
        auto sameStep = [&](std::uint64_t x) { return next(x) - x == step; };
        const double excess = (q_ - 200.0) / 100.0;
        const double guessed = (static_cast<double>(step) + 0.5) / excess;
        const std::uint64_t guess =
            guessed >= static_cast<double>(lastStart) ? lastStart : std::max(steps, static_cast<std::uint64_t>(guessed));
        const std::uint64_t same = compound::LastWhere<std::uint64_t>(steps, lastStart, guess, sameStep);
        std::int64_t years = static_cast<std::int64_t>((same - steps) / step) + 1;
        // Every year ends at or below the target: the loop cannot end inside the run.
        if (targetSteps <= steps) return 0;
        years = std::min(years, static_cast<std::int64_t>((targetSteps - steps) / step));
        return std::min(years, kMaxYears - year_);
    }

    const double q_, rate_;
    const double target_;  // may be infinite: then only an overflow ends the loop
    double magnitude_;
    std::int64_t year_ = 0;
    progress::Progress& progress_;
    compound::CycleSearch cycle_;
};

}  // namespace

Integer Verdopplungsjahre(double kapital, double zinssatz, progress::Progress& progress) {
    if (kapital < 0) return 0;  // twice the start lies below the start: no year runs
    if (kapital == 0) throw Refusal(kNeverDoubles);
    if (zinssatz > 0) return growingCapital(kapital, zinssatz, progress);
    if (zinssatz >= -200) {
        // The capital shrinks, or swings between K and -K: the first year has
        // the largest product K p, and fails where any does; only from -200
        // to -100 % may the rounding let the magnitude creep up by a unit
        // now and then, which counts where the product is that close to the
        // largest double.
        double capital = compound::CheckedYear(kapital, zinssatz).capital;
        if (zinssatz < -100 && kapital * -zinssatz > kNearOverflow)
            for (int year = 1; year < kCreepingYears; ++year) capital = compound::CheckedYear(capital, zinssatz).capital;
        throw Refusal(kNeverDoubles);
    }
    return TurningCapital(kapital, zinssatz, progress).years();
}

}  // namespace verdopplung
