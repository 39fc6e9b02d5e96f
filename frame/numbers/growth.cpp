// SPDX-License-Identifier: GPL-3.0-or-later
#include "growth.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "binade.h"
#include "finest.h"
#include "interest_year.h"
#include "last_where.h"
#include "quick_walk.h"

namespace compound {

namespace {

using growing::Binade;
using growing::FixedRate;
using growing::QuickWalk;
using growing::Walk;

// Years or runs between two calls of the progress.
constexpr int kStepsPerReport = 4096;
// Years in a row the bounds below leave open before a run's end is searched.
constexpr int kUndecidedYearsBeforeASearch = 4;
// Runs shorter than this many years are taken year by year as the loop
// takes them, also where the jumps work out the interest in integers (the
// loop's year costs what the loop costs, on any processor): a jump by the
// bounds costs about ten plain years, or two where the interest has to be
// worked out in integers.
constexpr double kShortestRunWorthAJump = 10;
constexpr double kShortestRunWorthAJumpFromIntegers = 2;
// The interest of x units is x rate / 100 units, up to a relative error of
// 2^-51.9 (two roundings) and an absolute one of 0.505 steps (2^-1074) where
// the product or the quotient is denormal; 2^-50 also covers the rounding of
// the bounds below.
constexpr double kRelativeSlack = 0x1p-50;
// From this rate on (100 2^-8 %, where FixedRate ends) a binade lasts 178
// years at most and a run less than one: Grow does the loop itself, without
// the binades' bookkeeping. Fewer than 400 000 years take the capital from
// the smallest double past the largest.
constexpr double kPlainRate = 0.390625;

// n 2^exponent for 0 <= n < 2^54, exact; tiny amounts through their bits
// (ldexp multiplies to reach a denormal).
double scaled(std::int64_t n, int exponent) {
    const int shift = exponent + 1074;
    if (shift >= 0 && shift <= 8) return finest::Amount(static_cast<std::uint64_t>(n) << shift);
    return std::ldexp(static_cast<double>(n), exponent);
}

// a / b rounded down for 0 <= a, 1 <= b, both below 2^53: the double
// quotient is within 1 of it (an integer division costs ten times more).
std::int64_t quotient(std::int64_t a, std::int64_t b) {
    auto q = static_cast<std::int64_t>(static_cast<double>(a) / static_cast<double>(b));
    if (q * b > a) return q - 1;
    if ((q + 1) * b <= a) return q + 1;
    return q;
}

// The loop's years from `capital`, `years` done, until `last` are done, a
// stop, or the first year that ends at or above `until`. Four years at a
// time go without a check between them: the capital only grows, so the
// fourth shows whether any of them passed a limit (an overflow stays
// infinite), and a year that leaves the capital as it is leaves the fourth
// as the third. Where the fourth shows something, year by year.
//     LoopYears(10, {.years = 100, .end = 2000}, inf, 100, 1000, 0)
//         -> Stop::Limit, capital 1948.7170999999998 after 7 years
std::optional<Stop> LoopYears(double rate, const Limits& limits, double until, std::int64_t last, double& capital,
                              std::int64_t& years) {
    const double clear = std::min({limits.start, limits.end, std::numeric_limits<double>::max()});
    double now = capital;  // in registers: through memory each year would cost the loop's speed
    std::int64_t done = years;
    std::optional<Stop> stop;
    while (done < last) {
        if (last - done >= 4) {
            const double third = UncheckedYear(UncheckedYear(UncheckedYear(now, rate), rate), rate);
            const double fourth = UncheckedYear(third, rate);
            if (fourth <= clear && fourth < until && fourth != third) {
                now = fourth;
                done += 4;
                continue;
            }
        }
        if (now > limits.start) {
            stop = Stop::Limit;
            break;
        }
        const double next = UncheckedYear(now, rate);
        if (!std::isfinite(next) || next > limits.end) {
            stop = Stop::Limit;
            break;
        }
        if (next == now) {
            stop = Stop::Still;
            break;
        }
        now = next;
        ++done;
        if (now >= until) break;
    }
    capital = now;
    years = done;
    return stop;
}

// The year's interest of capitals in one binade. Where the product K p lies
// below 2^-1011 it is worked out on the finest grid in integers (the double
// operations would be denormal and slow); above, both operations stay normal.
class Interest {
public:
    Interest(const Binade& binade, double rate) : binade_(binade), rate_(rate) {
        int rateExponent = 0;
        std::frexp(rate, &rateExponent);
        // capital < 2^exponent and rate < 2^rateExponent bound the product.
        exact_ = binade.exponent + rateExponent <= -1011;
        if (exact_) {
            perUnit_ = std::ldexp(rate, binade.unitExponent + 1074);
            rateInSteps_ = finest::Split(perUnit_);
            // Units of 2^63 steps and more are not counted in steps: their
            // capitals are far above an interest that small.
            const int stepsExponent = binade.unitExponent + 1074;
            stepsPerUnit_ = stepsExponent < 63 ? std::int64_t{1} << stepsExponent : 0;
        }
    }

    bool inIntegers() const { return exact_; }
    // In integers: the product of a capital of one unit, in steps, and the steps of a unit.
    double productPerUnit() const { return perUnit_; }
    std::int64_t stepsPerUnit() const { return stepsPerUnit_; }  // 0: 2^63 or more
    double of(double capital) const { return exact_ ? ofUnits(binade_.units(capital)) : InterestOf(capital, rate_); }
    double ofUnits(std::int64_t units) const {
        if (!exact_) return InterestOf(binade_.amount(units), rate_);
        const std::uint64_t product = finest::Times(static_cast<std::uint64_t>(units), rateInSteps_);
        return finest::Amount(finest::Over(product, 100));
    }

private:
    Binade binade_;
    double rate_;
    bool exact_ = false;
    finest::Split rateInSteps_{1.0};  // rate 2^(unitExponent + 1074): units times it are steps
    double perUnit_ = 0;               // the same as a double
    std::int64_t stepsPerUnit_ = 1;
};

// Does a year's interest add `step` units to a capital of `units` units?
// Where every double is a whole number of units (the finest spacing), the
// interest must be exactly step units; else within half a unit of them, the
// halves included only where they round to step: from an even capital with
// an even step (a tie rounds to the even neighbour, and every capital of
// such a run stays even). A run of equal steps is a stretch of capitals
// whose interest passes this test; the interest grows with the capital, so
// the stretch ends at the first capital whose interest is too large.
class EqualSteps {
public:
    EqualSteps(const Binade& binade, const Interest& interest, std::int64_t units, std::int64_t step)
        : interest_(interest), step_(step), finest_(binade.finest()), tiesIncluded_(finest_ || (units % 2 == 0 && step % 2 == 0)) {
        // step -+ 1/2 units, as doubles without arithmetic on the unit.
        if (finest_) {
            largest_ = smallest_ = binade.amount(step);
        } else {
            largest_ = scaled(2 * step + 1, binade.unitExponent - 1);
            smallest_ = scaled(2 * step - 1, binade.unitExponent - 1);
        }
    }

    bool notTooLarge(double interest) const { return tiesIncluded_ ? interest <= largest_ : interest < largest_; }
    bool notTooSmall(double interest) const { return tiesIncluded_ ? interest >= smallest_ : interest > smallest_; }
    bool adds(double interest) const { return notTooSmall(interest) && notTooLarge(interest); }
    bool stillAdds(std::int64_t units) const { return notTooLarge(interest_.ofUnits(units)); }

    // Where the interest is worked out in integers it is t / 100 rounded,
    // with t = x r rounded (r the product of one unit): it reaches Zb steps,
    // the first interest too large for the run, from t = T = 100 Zb - 50 on
    // (one more where that tie rounds down to an odd Zb - 1), so the run
    // ends where x r reaches T - 1/2. Only the few run capitals around that
    // x are evaluated. -1 where products leave the finest spacing (2^53
    // steps) or a unit is too large to count in steps.
    // Example, on the finest grid at 0.5 % from 200 steps, each year adding
    // one: Zb = 2, T = 150, x r = 149.5 at x = 299 (t rounds to the even
    // 150, then 1.5 to the even 2), so the last capital that adds one step
    // is 298 steps: (200, 2^53 - 2) -> 298.
    std::int64_t lastAddingInIntegers(std::int64_t first, std::int64_t last) const {
        const std::int64_t perUnit = interest_.stepsPerUnit();
        if (perUnit == 0) return -1;
        const std::int64_t firstTooLarge =
            finest_ ? step_ + 1 : (2 * step_ + 1) * (perUnit / 2) + (tiesIncluded_ ? 1 : 0);
        const std::int64_t firstTooLargeProduct = 100 * firstTooLarge - 50 + (firstTooLarge % 2 != 0 ? 1 : 0);
        if (firstTooLargeProduct >= (std::int64_t{1} << 53)) return -1;
        const double reaches = (static_cast<double>(firstTooLargeProduct) - 0.5) / interest_.productPerUnit();
        const double margin = reaches * 0x1p-50 + 2;
        if (!(reaches - margin > static_cast<double>(first))) return -1;
        if (reaches - margin >= static_cast<double>(last)) return last;
        std::int64_t lastSure = first + (static_cast<std::int64_t>(reaches - margin) - first) / step_ * step_;
        for (int evaluated = 0; evaluated < 3; ++evaluated) {
            const std::int64_t next = lastSure + step_;
            if (next > last || static_cast<double>(next) > reaches + margin || !stillAdds(next)) return lastSure;
            lastSure = next;
        }
        return -1;
    }

    // The last capital from `first` on (which adds the step) that still adds
    // it, at most `last`: from a guess by the rate, corrected by a galloping
    // search and bisection.
    std::int64_t lastAdding(std::int64_t first, double rate, std::int64_t last) const {
        // The interest of x units is about x rate / 100 units. On the finest
        // grid it is (x rate rounded) / 100 rounded, a whole number of units:
        // it passes the step where x rate reaches the first product that
        // rounds to step + 1 after the division (100 step + 50 where the
        // tie goes up to an even step + 1, else one more), less half a unit.
        const double guessed =
            finest_ ? (100.0 * static_cast<double>(step_) + (step_ % 2 == 0 ? 50.5 : 49.5)) / rate - 1
                    : (static_cast<double>(step_) + 0.5) * 100.0 / rate;
        const std::int64_t guess = guessed >= static_cast<double>(last)
                                       ? last
                                       : std::max(first, static_cast<std::int64_t>(guessed));
        return LastWhere<std::int64_t>(first, last, guess, [this](std::int64_t x) { return stillAdds(x); });
    }

private:
    const Interest& interest_;
    std::int64_t step_;
    bool finest_, tiesIncluded_;
    double largest_ = 0, smallest_ = 0;  // the interest that still adds the step
};

// The magnitude of the capital, growing.
class Growth {
public:
    Growth(double magnitude, double rate, const Limits& limits)
        : rate_(rate),
          ratePerHundred_(rate / 100.0),
          unitsPerInterest_(100.0 / rate),
          limits_(limits),
          capital_(magnitude),
          binade_(magnitude),
          interest_(binade_, rate),
          fixed_(rate) {
        enterBinade();
    }

    Stop run(progress::Progress& progress, const Report& report) {
        for (int sinceReport = 0;; ++sinceReport) {
            if (sinceReport == kStepsPerReport) {
                progress(report.done + years_, report.total);
                sinceReport = 0;
            }
            if (years_ >= limits_.years) return Stop::Years;
            if (capital_ > limits_.start) return Stop::Limit;
            if (quickOn_ && binade_.units(capital_) >= quickFrom_) {
                quickYears(progress, report);
                continue;
            }
            if (!runsWorthAJump_) {
                if (const auto stop = plainYears()) return *stop;
                continue;
            }
            if (runsWorthAJump_ && boundsDecide_) {
                if (jumpByBounds()) {
                    undecidedYears_ = 0;
                    if (capital_ >= binade_.end) enterBinade();
                    continue;
                }
                ++undecidedYears_;
            }
            const double interest = interest_.of(capital_);
            const double next = capital_ + interest;  // infinite where K p or K + z overflows
            if (!std::isfinite(next) || next > limits_.end) return Stop::Limit;
            if (next == capital_) return Stop::Still;
            // Near a run's end the bounds leave a year or two open: those are
            // taken one by one; a search only where they stay open.
            const bool search = runsWorthAJump_ && (!boundsDecide_ || undecidedYears_ > kUndecidedYearsBeforeASearch);
            if (!(search && jumpRun(interest, next))) {
                capital_ = next;
                ++years_;
            }
            if (capital_ >= binade_.end) enterBinade();
        }
    }

    // Where runs are short: the years as the loop does them, up to the next
    // report, the binade's end or a stop.
    std::optional<Stop> plainYears() {
        const std::int64_t last = std::min(limits_.years, years_ + kStepsPerReport);
        const std::optional<Stop> stop = LoopYears(rate_, limits_, binade_.end, last, capital_, years_);
        if (capital_ >= binade_.end) enterBinade();
        return stop;
    }

    // The quick walk (QuickWalk) from the capital, up to a bound (the
    // binade's end or a limit, where the other paths take over for the rest
    // of the binade), the last year, or steps that belong to the jumps. A
    // year it leaves open is the loop's own.
    void quickYears(progress::Progress& progress, const Report& report) {
        Walk walk{.units = binade_.units(capital_), .room = limits_.years - years_};
        const auto keep = [&] {
            capital_ = binade_.amount(walk.units);
            years_ = limits_.years - walk.room;
        };
        for (;;) {
            const QuickWalk::End end = quick_.walk(walk, kStepsPerReport);
            if (end == QuickWalk::End::Report) {
                keep();
                progress(report.done + years_, report.total);
                walk.steps = 0;
                continue;
            }
            if (end == QuickWalk::End::Jumps) {
                // Long runs of small steps, or a stretch of open years: the
                // jumps take them, a run or so.
                quickFrom_ = walk.units + static_cast<std::int64_t>(fixed_.perStepRounded());
                keep();
                return;
            }
            break;
        }
        quickOn_ = false;
        keep();
    }

    double capital() const { return capital_; }
    std::int64_t years() const { return years_; }

private:
    void enterBinade() {
        binade_ = Binade(capital_);
        interest_ = Interest(binade_, rate_);
        runsWorthAJump_ = true;
        absoluteError_ = 0.51 * std::ldexp(1.0, -1074 - binade_.unitExponent);
        // In integers the run's end is found exactly at about the cost of
        // one year (lastAddingInIntegers); the bounds would leave a year
        // or two open around it.
        boundsDecide_ = absoluteError_ < 0.25 && !interest_.inIntegers();
        shortestRun_ = interest_.inIntegers() ? kShortestRunWorthAJumpFromIntegers : kShortestRunWorthAJump;
        undecidedYears_ = 0;
        // Every year ends inside the binade and at or below the end limit.
        lastEnd_ = std::min(Binade::kUnitsEnd - 1, binade_.unitsAtMost(limits_.end));
        lastStart_ = binade_.unitsAtMost(limits_.start);
        enterQuickWalk();
    }

    void enterQuickWalk() {
        quick_ = QuickWalk(fixed_, binade_, rate_, interest_.inIntegers(), std::min(lastEnd_, lastStart_));
        quickOn_ = quick_.usable();
        quickFrom_ = quick_.from();
    }

    // The years that the rate alone shows to add the same units: the
    // interest of x units is x rate / 100 units up to the errors above. Where
    // the capital's interest lies surely inside (step - 1/2, step + 1/2) units,
    // each year adds the step, up to the first capital whose interest may
    // reach step + 1/2. Takes those years without evaluating any interest;
    // false where the bounds cannot decide (near a run's end, or among the
    // denormals, whose absolute error is too large).
    bool jumpByBounds() {
        const std::int64_t first = binade_.units(capital_);
        const double interestUnits = static_cast<double>(first) * ratePerHundred_;
        const double step = std::floor(interestUnits + 0.5);
        const double error = interestUnits * kRelativeSlack + absoluteError_;
        if (step < 1 || interestUnits - (step - 0.5) <= error || (step + 0.5) - interestUnits <= error) return false;
        if (rate_ * step * shortestRun_ > 100.0) {
            runsWorthAJump_ = false;
            return false;
        }
        // Capitals below surelyAdds add the step.
        const double surelyAdds = (step + 0.5 - absoluteError_) * unitsPerInterest_ * (1 - 4 * kRelativeSlack);
        const double sure = std::floor((surelyAdds - static_cast<double>(first)) / step);
        const auto units = static_cast<std::int64_t>(step);
        std::int64_t years = sure >= 0x1p53 ? std::int64_t{1} << 53 : std::max<std::int64_t>(1, static_cast<std::int64_t>(sure));
        years = std::min(years, quotient(lastEnd_ - first, units));
        if (lastStart_ < Binade::kUnitsEnd) years = std::min(years, quotient(lastStart_ - first, units) + 1);
        years = std::min(years, limits_.years - years_);
        if (years < 1) return false;
        capital_ = binade_.amount(first + years * units);
        years_ += years;
        return true;
    }

    // Takes the run of years that add the same units as the year from the
    // capital to `next` (`interest` its interest), as far as the limits let
    // it go; false where there is no such run to take.
    bool jumpRun(double interest, double next) {
        if (next >= binade_.end) return false;
        const std::int64_t first = binade_.units(capital_);
        const std::int64_t step = binade_.units(next) - first;
        if (step < 1 || first + step >= Binade::kUnitsEnd) return false;
        // A run lasts about 100 / (rate step) years, and the step only grows
        // within the binade: once runs are short they stay short.
        if (rate_ * static_cast<double>(step) * shortestRun_ > 100.0) {
            runsWorthAJump_ = false;
            return false;
        }
        const EqualSteps equal(binade_, interest_, first, step);
        // A tie from an odd capital: the year is taken plainly, the next starts even.
        if (!equal.adds(interest)) return false;

        // Every year of the run ends inside the binade, at or below the end
        // limit, and starts at or below the start limit.
        const std::int64_t lastStartInBinade = Binade::kUnitsEnd - 1 - step;
        std::int64_t lastStart = interest_.inIntegers() ? equal.lastAddingInIntegers(first, lastStartInBinade) : -1;
        if (lastStart < 0) lastStart = equal.lastAdding(first, rate_, lastStartInBinade);
        std::int64_t years = (lastStart - first) / step + 1;
        years = std::min(years, (binade_.unitsAtMost(limits_.end) - first) / step);
        years = std::min(years, (binade_.unitsAtMost(limits_.start) - first) / step + 1);
        years = std::min(years, limits_.years - years_);
        if (years < 1) return false;
        capital_ = binade_.amount(first + years * step);
        years_ += years;
        return true;
    }

    const double rate_, ratePerHundred_, unitsPerInterest_;
    const Limits limits_;
    double capital_;
    std::int64_t years_ = 0;
    Binade binade_;
    Interest interest_;
    bool runsWorthAJump_ = true;  // false once runs in this binade are too short
    double absoluteError_ = 0;  // of the interest in units
    double shortestRun_ = kShortestRunWorthAJump;  // years
    bool boundsDecide_ = false;  // not among the denormals, where the error is half a unit
    int undecidedYears_ = 0;
    std::int64_t lastEnd_ = 0, lastStart_ = 0;  // the last capitals a year may end and start with, in units
    // The quick walk (quickYears), in this binade.
    FixedRate fixed_;
    QuickWalk quick_;
    bool quickOn_ = false;        // it may go on
    std::int64_t quickFrom_ = 0;  // from this capital on, in units
};

// The years as the loop does them, reporting every kStepsPerReport years.
Run plainRun(double magnitude, double rate, const Limits& limits, progress::Progress& progress, const Report& report) {
    constexpr double kNowhere = std::numeric_limits<double>::infinity();
    Run run{.capital = magnitude};
    for (;;) {
        const std::int64_t last = std::min(limits.years, run.years + kStepsPerReport);
        if (const auto stop = LoopYears(rate, limits, kNowhere, last, run.capital, run.years)) {
            run.stop = *stop;
            return run;
        }
        if (run.years >= limits.years) return run;
        progress(report.done + run.years, report.total);
    }
}

}  // namespace

Run Grow(double capital, double rate, const Limits& limits, progress::Progress& progress, Report report) {
    const double magnitude = std::fabs(capital);
    // A run that stops before its first year needs none of the bookkeeping
    // (a capital too small to grow, zero, a limit reached).
    if (limits.years <= 0) return {capital, 0, Stop::Years};
    const double first = UncheckedYear(magnitude, rate);
    if (magnitude > limits.start || !std::isfinite(first) || first > limits.end) return {capital, 0, Stop::Limit};
    if (first == magnitude) return {capital, 0, Stop::Still};
    if (rate >= kPlainRate) {
        const Run run = plainRun(magnitude, rate, limits, progress, report);
        return {std::copysign(run.capital, capital), run.years, run.stop};
    }
    Growth growth(magnitude, rate, limits);
    const Stop stop = growth.run(progress, report);
    return {std::copysign(growth.capital(), capital), growth.years(), stop};
}


}  // namespace compound
