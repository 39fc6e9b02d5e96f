// SPDX-License-Identifier: GPL-3.0-or-later
#include "growth.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

#include "finest.h"
#include "interest_year.h"
#include "last_where.h"
#include "wide.h"

namespace compound {

namespace {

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
// The quick walk (Growth::quickYears) needs a step of at least this many
// units, or runs too short to take one by one: smaller steps belong to runs
// of millions of years, which the jumps above take better.
constexpr std::int64_t kSmallestQuickStep = 64;
// From this rate on (100 2^-8 %, where FixedRate ends) a binade lasts 178
// years at most and a run less than one: Grow does the loop itself, without
// the binades' bookkeeping. Fewer than 400 000 years take the capital from
// the smallest double past the largest.
constexpr double kPlainRate = 0.390625;
// A step no run reaches.
constexpr std::int64_t kNoStep = std::numeric_limits<std::int64_t>::max();
// Runs of up to this many years the quick walk takes year by year where it
// cannot take them run by run: a jump costs the interest worked out in
// integers a few times.
constexpr std::int64_t kLongestRunYearByYear = 32;
// Up to 2^3 steps a unit the interest is a multiple of 1/8 unit or finer,
// and K + z often falls on half a unit: the quick walk works out the
// interest in steps and the year's rounding itself.
constexpr int kMostTieBits = 3;
// Up to 2^12 steps a unit (at rates below 100 2^-8 %) the interest is a
// whole number of steps, fewer than 2^52, and the product one too or
// normal: half a unit is a tie of K + z for a whole zone of capitals,
// which the runs take as such.
constexpr int kMostZoneBits = 12;
// Years the quick walk decides at once where runs are short.
constexpr int kAhead = 4;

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

// After the step has grown by one: `whole`, the most years of `step` units
// that fit in `span` units, and `run`, their units, from those of the step
// before. The years fall by one now and then, by more only where runs are
// long, and a division finds them.
//     whole 3, run 30 (steps of 10), span 35, step 11  ->  whole 3, run 33
//     whole 3, run 33 (steps of 11), span 35, step 12  ->  whole 2, run 24
inline void nextRunLength(std::int64_t& whole, std::int64_t& run, std::int64_t step, std::int64_t span) {
    run += whole;
    if (run <= span) return;
    --whole;
    run -= step;
    if (run <= span) return;
    whole = span / step;
    run = whole * step;
}

// The capitals from 2^(e-1) up to 2^e, all whole multiples of one unit, the
// spacing of the doubles there. The denormals and the smallest normal
// binade share the unit 2^-1074 and are taken as one. Amounts are turned
// into units and back through their bits: no operation on a denormal unit.
struct Binade {
    int exponent = 0, unitExponent = 0;
    double unit = 0;
    double end = 0;  // the first capital past the binade; infinite for the top one
    static constexpr std::int64_t kUnitsEnd = std::int64_t{1} << 53;

    explicit Binade(double capital) {
        std::frexp(capital, &exponent);
        exponent = std::max(exponent, -1021);
        unitExponent = exponent - 53;
        unit = std::ldexp(1.0, unitExponent);
        end = std::ldexp(1.0, exponent);
    }

    bool finest() const { return unitExponent == -1074; }

    // amount / unit, rounded down, for 0 <= amount < end.
    std::int64_t units(double amount) const {
        const auto bits = std::bit_cast<std::uint64_t>(amount);
        const int biased = static_cast<int>(bits >> 52);
        std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
        int shift = -1074 - unitExponent;  // amount = significand 2^(shift) units
        if (biased != 0) {
            significand |= std::uint64_t{1} << 52;
            shift += biased - 1;
        }
        if (shift >= 0) return static_cast<std::int64_t>(significand << shift);
        return shift > -64 ? static_cast<std::int64_t>(significand >> -shift) : 0;
    }

    // units < 2^53, and at least 2^52 outside the finest binade.
    double amount(std::int64_t units) const {
        if (finest()) return finest::Amount(static_cast<std::uint64_t>(units));
        // A capital of the binade: units from 2^52 to 2^53 are its significand.
        constexpr std::uint64_t kHidden = std::uint64_t{1} << 52;
        return std::bit_cast<double>((static_cast<std::uint64_t>(unitExponent + 1075) << 52) |
                                     (static_cast<std::uint64_t>(units) - kHidden));
    }

    // The largest capital in units at or below limit >= 0; kUnitsEnd where
    // the limit lies beyond the binade.
    std::int64_t unitsAtMost(double limit) const { return limit < end ? units(limit) : kUnitsEnd; }
};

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

// The rate in fixed point, for the years the quick walk decides without a
// double operation. With R = rate / 100 a capital of x units earns about
// x R units, so a year adds x R rounded to whole units, and that step passes
// from s to s + 1 where x R passes s + 1/2: at the capitals (s + 1/2) / R,
// each 1 / R units past the one before. Both come out of integer products:
//     interestScaled(x)  x R 2^fractionBits, rounded down, up to 1 + 2^-11
//                        below it (x < 2^53)
//     threshold(s)       (s + 1/2) / R units, 64 fraction bits, at most
//                        (s + 1) 2^-64 below it
//     perStep()          1 / R units, 64 fraction bits, rounded down
//     aheadFactor(i)     for the interest i years on (the quick walk's
//                        years at once)
// Usable for fractionBits 8 to 56: a rate from about 7e-16 % to 0.39 %.
//     4.44e-7 %  ->  R = 4.44e-9 (2^-28 < R < 2^-27): fractionBits 27,
//                    perStep() = 225225225.2 units
class FixedRate {
public:
    explicit FixedRate(double rate) {
        // rate = significand 2^exponent, 2^52 <= significand < 2^53 (a normal rate).
        const auto bits = std::bit_cast<std::uint64_t>(rate);
        const int biased = static_cast<int>(bits >> 52);
        if (biased == 0) return;
        constexpr std::uint64_t kHidden = std::uint64_t{1} << 52;
        significand_ = (bits & (kHidden - 1)) | kHidden;
        exponent_ = biased - 1075;
        // R = significand 2^exponent / 100: its top 64 bits are significand
        // 2^shift / 100 (= significand 2^(shift - 2) / 25) for shift 18 or 17.
        const int shift = significand_ < 25 * (std::uint64_t{1} << 48) ? 18 : 17;
        factor_ = (significand_ / 25 << (shift - 2)) + (significand_ % 25 << (shift - 2)) / 25;
        fractionBits_ = shift - exponent_ - 64;
        usable_ = fractionBits_ >= 8 && fractionBits_ <= 56;
        if (!usable_) return;
        perStepRounded_ = 100.0 / rate;
        // R (1 + R)^i 2^(63 + fractionBits), each from the one before (rounded
        // down twice: at most a few below it).
        ahead_[0] = factor_ >> 1;
        for (int i = 1; i < kAhead; ++i)
            ahead_[i] = ahead_[i - 1] + static_cast<std::uint64_t>((Wide{ahead_[i - 1]} * factor_) >> (64 + fractionBits_));
    }

    bool usable() const { return usable_; }
    int fractionBits() const { return fractionBits_; }
    std::uint64_t interestScaled(std::int64_t units) const {
        return static_cast<std::uint64_t>((Wide{static_cast<std::uint64_t>(units)} * factor_) >> 64);
    }
    // R (1 + R)^i 2^(63 + fractionBits): x times it is the interest of the
    // capital `i` years after x in 2^(fractionBits - 1) units, as each of
    // those years' steps moved the capital less than one unit off
    // x (1 + R) for each: up to i R (1 + R)^i < i / 2 (1.02) of them more.
    std::uint64_t aheadFactor(int i) const { return ahead_[i]; }
    Wide threshold(std::int64_t step) { return (Wide{static_cast<std::uint64_t>(2 * step + 1)} * perStep()) >> 1; }
    // Worked out where first asked for (two 128-bit divisions).
    Wide perStep() {
        if (perStep_ == 0) {
            // 1 / R = 100 2^-exponent / significand, times 2^64: the
            // quotient's whole part first, then 64 more bits from its remainder.
            const Wide numerator = Wide{100} << -exponent_;
            perStep_ = (numerator / significand_) << 64 | ((numerator % significand_) << 64) / significand_;
        }
        return perStep_;
    }
    double perStepRounded() const { return perStepRounded_; }  // as a double, for estimates

private:
    std::uint64_t significand_ = 0;
    int exponent_ = 0;
    std::uint64_t factor_ = 0;  // R 2^(64 + fractionBits), rounded down, at least 2^63
    int fractionBits_ = 0;
    bool usable_ = false;
    Wide perStep_ = 0;
    double perStepRounded_ = 0;
    std::array<std::uint64_t, kAhead> ahead_{};
};

// Where the quick walk is: the capital in units, the years it may still
// take, and the years or runs taken since the progress last heard of it.
struct Walk {
    std::int64_t units = 0, room = 0, steps = 0;
};

// Why a stretch of the quick walk ended.
enum class Halt {
    Again,  // nothing in the way: the step of the capital reached is decided anew
    Open,   // the next year's step is not decided: the loop's own year takes it
    Bound,  // the next year would end past the last capital: the other paths go on
};

// The quick walk in one binade (Growth::quickYears): the years whose steps
// the rate in fixed point decides (FixedRate), each a few integer
// operations. Where a run lasts two years or more (one, with ties) it goes
// run by run: a run of step s from x ends at the first capital past the
// threshold T = (s + 1/2) / R, about 1 / (R s) years on, found by one
// comparison with T, and T moves on by 1 / R: nothing that the next run
// waits for but an addition. Where runs are shorter, year by year: x R
// rounded is the step, one multiplication, kAhead years at once where all
// are decided. A year left open is the loop's own.
//
// Decided means by more than the error of the double interest. With
// w = x R (rate / 100 exact) the loop's interest of x units differs from w
// by at most w 2^-52 (1 + 2^-54) (two roundings, fl(fl(K p) / 100)), and
// where the product or quotient may be denormal by `absolute` units more:
// half a step (2^-1074) from the quotient's rounding and a hundredth of that
// from the product's (both are normal from 2^-1011 on, where it is nothing).
// A year adds s units where that interest lies strictly between s - 1/2
// and s + 1/2: K + z then rounds to K plus s units, no tie.
//   Year by year: rounding the fixed-point w at 2^-fractionBits adds up to
// 1 + 2^-11 of its last place, and w 2^-52 is at most 2 + 2^-50 of it
// (interestScaled is below 2^53): 4 + absolute 2^fractionBits of them
// (+1 for the cut fraction) between w and a half unit decide the step.
//   Run by run, in units of the capital: x 2^-52 < 2 plus absolute / R,
// and the threshold errs below by less than 1/2 (it only ever adds
// perStep, rounded down, a few 2^-64 each time), so a capital more than
// runMargin_ = 3 + absolute / R units (+1) below T adds s, and one more
// than that above T adds more.
//   Where the interest is a whole number of steps (up to 2^12 steps a
// unit) the thresholds are known exactly instead (runsWithoutTies on the
// finest grid, runsWithTies above it): 4 units of margin. With 2, 4 or 8
// steps a unit (tieBits_) the interest is a multiple of 1/8 unit or
// coarser and K + z often lies halfway: year by year, the walk decides the
// interest in steps (only the product's rounding open: absolute 0.005
// steps) and rounds a tie to the even capital itself.
//     1e-300 at 1e-6 % (2^25 steps a unit, R = 1e-8, fractionBits 26):
//     absolute 1.5e-8 units, runMargin_ 5 units, 6 last places of w
class QuickWalk {
public:
    enum class Way { Runs, Years, Jumps, None };

    QuickWalk() = default;
    // `last`: the last capital a year may end with, in units (below 2^53).
    QuickWalk(FixedRate& fixed, const Binade& binade, double rate, bool inIntegers, std::int64_t last)
        : fixed_(&fixed), binade_(binade), rate_(rate), last_(last) {
        if (!fixed.usable()) return;
        const int stepsPerUnit = binade.unitExponent + 1074;  // as a power of two
        // (Past 2^62 steps a unit 2^-64 bounds it: a margin of 1 unit or less.)
        const double absolute = stepsPerUnit == 0   ? 0.0050001
                                : stepsPerUnit < 62 ? 1.0100001 / static_cast<double>(std::uint64_t{2} << stepsPerUnit)
                                                    : 0x1p-64;
        const double perStep = fixed.perStepRounded();
        const auto perStepWhole = static_cast<std::int64_t>(perStep);
        tieBits_ = inIntegers && stepsPerUnit <= kMostTieBits ? stepsPerUnit : 0;
        zoneBits_ = inIntegers && stepsPerUnit <= kMostZoneBits ? stepsPerUnit : 0;
        // The margins rounded up (+ 1 for the cut fraction). With ties, the
        // year's own rounding is worked out exactly: only the product's
        // counts. Runs with zones and on the finest grid know their edges
        // exactly (runsWithTies, runsWithoutTies).
        const double absoluteOpen = tieBits_ > 0 ? 0.0050001 / static_cast<double>(1 << tieBits_) : absolute;
        finestEdges_ = inIntegers && stepsPerUnit == 0;
        runMargin_ = 4 + static_cast<std::int64_t>((zoneBits_ > 0 || finestEdges_ ? 0 : absolute) * perStep);
        const std::uint64_t yearMargin =
            5 + static_cast<std::uint64_t>(absoluteOpen * static_cast<double>(std::uint64_t{1} << fixed.fractionBits()));
        bits_ = fixed.fractionBits() - tieBits_;
        half_ = std::uint64_t{1} << (bits_ - 1);
        fraction_ = (half_ << 1) - 1;
        nearEdge_ = yearMargin + 1;
        decided_ = fraction_ - 2 * yearMargin - 1;
        tieRest_ = (std::int64_t{1} << tieBits_) - 1;
        tieHalf_ = tieBits_ > 0 ? tieRest_ / 2 + 1 : 1;
        // Year by year where at most an eighth of the years is open.
        yearsDecide_ = 2 * yearMargin + 2 < std::uint64_t{1} << (bits_ - 3);
        // kAhead years at once (yearsAhead), at half the scale: the i-th
        // year's interest errs by up to i / 2 (1.02) < 1.6 of its last
        // places more (FixedRate::aheadFactor). Worth it where at most 1/64
        // of the years is open (a block with one open year is tried again
        // after each year before it).
        const std::uint64_t aheadMargin = yearMargin / 2 + 3;
        aheadBits_ = fixed.fractionBits() - 1 - tieBits_;
        aheadHalf_ = std::uint64_t{1} << (aheadBits_ - 1);
        aheadFraction_ = (aheadHalf_ << 1) - 1;
        aheadNearEdge_ = aheadMargin + 1;
        aheadDecided_ = aheadFraction_ - 2 * aheadMargin - 1;
        aheadDecide_ = aheadBits_ > 6 && 2 * aheadMargin + 2 < std::uint64_t{1} << (aheadBits_ - 6);
        // Run by run wants a step beyond both margins, and a year a run at least.
        shortestRunStep_ = std::max(kSmallestQuickStep, 2 * runMargin_ + 2);
        // Runs of one to two years go faster year by year, but not with ties.
        longestRunStep_ = zoneBits_ > 0 ? perStepWhole : perStepWhole / 2;
        yearByYearStep_ = perStepWhole / kLongestRunYearByYear;
        // The first capital where the step is large enough for one of the ways.
        double from = 0x1p53;
        if (shortestRunStep_ <= longestRunStep_) from = static_cast<double>(shortestRunStep_ + 1) * perStep;
        if (yearsDecide_) from = std::min(from, static_cast<double>(yearByYearStep_ + 1) * perStep);
        // Past the binade (as far as 2^66 at the smallest steps): none.
        from_ = from < 0x1p53 ? static_cast<std::int64_t>(from) : Binade::kUnitsEnd;
    }

    bool usable() const { return from_ < Binade::kUnitsEnd; }
    std::int64_t from() const { return from_; }  // about the first capital whose step one way takes

    // The step of a capital of x units; false where the fixed-point
    // interest leaves it open.
    bool stepOf(std::int64_t x, std::int64_t& step) const {
        return tieBits_ > 0 ? stepOf<true>(x, step) : stepOf<false>(x, step);
    }

    // Which way takes a decided step: run by run, year by year, or the
    // jumps (long runs of small steps, until the step has grown); None
    // where runs are short and years not decided.
    Way wayOf(std::int64_t step) const {
        if (step >= shortestRunStep_ && step <= longestRunStep_) return Way::Runs;
        if (yearsDecide_ && step >= yearByYearStep_) return Way::Years;
        return step > longestRunStep_ ? Way::None : Way::Jumps;
    }

    // Year by year from the walk's capital, whose step is decided, at most
    // `most` years; Again where the step reaches those taken run by run.
    Halt years(Walk& walk, std::int64_t step, std::int64_t most) const {
        const std::int64_t leaveAt = step < shortestRunStep_ ? shortestRunStep_ : kNoStep;
        most = std::min(most, walk.room);
        return tieBits_ > 0 ? yearsOf<true>(walk, leaveAt, most) : yearsOf<false>(walk, leaveAt, most);
    }

    // Run by run from the walk's capital, decided above the threshold
    // before its step `step`, at most `most` runs; then the years of the
    // last run as far as they are decided and inside the bounds.
    Halt runs(Walk& walk, std::int64_t step, std::int64_t most) {
        return zoneBits_ > 0 ? runsWithTies(walk, step, most) : runsWithoutTies(walk, step, most);
    }

    // With ties, a run of step s is the region up to the zone around its
    // threshold T where the interest is s + 1/2 units, about L / 2^j wide
    // (L = 1 / R, 2^j steps a unit): there K + z lies halfway, each year
    // takes the even capital, s + ((x + s) & 1), and once even the capital
    // stays even. The region goes as a run without ties (its end is the
    // zone's start); the zone after its first year as one of the even step.
    //   The zone's edges are exact: the interest is z = q / 100 rounded,
    // q = x p 2^j rounded (both to steps, ties to even), so it reaches Z
    // steps where x p 2^j reaches 100 Z - 50 + [Z odd] - 1/2. The zone's
    // Z = (s + 1/2) 2^j is odd for j = 1, even above: it spans T -+ 0.495
    // L / 2^j for j = 1, T -+ 0.505 L / 2^j above. A product that is
    // normal rounds coarser, by its relative error at most; a tie right on
    // an edge is open: both lie within runMargin_ (4) of it.
    Halt runsWithTies(Walk& walk, std::int64_t step, std::int64_t most) {
        // A capital in a zone (its interest, decided in steps, is half a
        // unit past a whole one) starts with that zone's years. (Decided in
        // units, as without tieBits_, a capital lies outside the zones,
        // which are narrower than that margin.)
        bool inZone = false;
        if (tieBits_ > 0) {
            const auto interest = static_cast<std::int64_t>((fixed_->interestScaled(walk.units) + half_) >> bits_);
            inZone = (interest & tieRest_) == tieHalf_;
            if (inZone) step = interest >> tieBits_;
        }
        const Wide perStep = fixed_->perStep(), halfZone = (perStep >> zoneBits_) * (zoneBits_ == 1 ? 99 : 101) / 200;
        Wide zoneStart = fixed_->threshold(step) - halfZone, zoneEnd = zoneStart + 2 * halfZone;
        const std::int64_t margin = runMargin_, last = last_;
        std::int64_t x = walk.units, room = walk.room;
        // Regions as the runs without ties, from a zone's end to the next one's start.
        const auto regionWhole = static_cast<std::int64_t>((perStep - 2 * halfZone) >> 64);
        std::int64_t whole = regionWhole / step, run = whole * step;
        std::int64_t width = step - 2 * margin - 2;
        const std::int64_t planned = std::min(most, longestRunStep_ - step + 1);
        std::int64_t done = 0;
        Halt halt = Halt::Again;
        for (; done < planned; ++done) {
            if (!inZone) {
                const auto start = static_cast<std::int64_t>(zoneStart >> 64);
                const std::int64_t oneMore = (x - (start + 1 - run)) >> 63;
                const std::int64_t next = x + run + (step & oneMore), left = room - whole + oneMore;
                if (static_cast<std::uint64_t>(next - start - margin - 1) > static_cast<std::uint64_t>(width) ||
                    (left | (last - next)) < 0) {
                    halt = decidedYears(x, room, step, start, margin);
                    break;
                }
                x = next;
                room = left;
            }
            inZone = false;
            // The zone, where x lies decidedly before its end (else past it):
            // its first year takes the capital to an even one, and each
            // after it adds the even one of step and step + 1.
            const auto end = static_cast<std::int64_t>(zoneEnd >> 64);
            if (x <= end + margin) {
                halt = Halt::Open;
                const std::int64_t first = step + ((x + step) & 1), even = step + (step & 1);
                if (x >= end - margin || room == 0 || x + first > last) break;
                x += first;
                --room;
                if (x < end - margin) {
                    // The years that start decidedly inside: counted where few.
                    const std::int64_t span = end - margin - 1 - x;
                    std::int64_t years = 0;
                    if (span < 8 * even) {
                        for (std::int64_t past = 0; past <= span; past += even) ++years;
                    } else {
                        years = span / even + 1;
                    }
                    years = std::min(years, room);
                    if (x + years * even > last) years = (last - x) / even;
                    x += years * even;
                    room -= years;
                }
                if (x <= end + margin) break;
                halt = Halt::Again;
            }
            ++step;
            ++width;
            zoneStart += perStep;
            zoneEnd += perStep;
            nextRunLength(whole, run, step, regionWhole);
        }
        walk.steps += done;
        walk.units = x;
        walk.room = room;
        return halt;
    }

    // On the finest grid the step is the interest itself, q / 100 rounded
    // to steps with q = x p rounded: it passes s where x p reaches 100 s +
    // 50 + [s even] - 1/2, at T + L / 200 for an even s and T - L / 200 for
    // an odd one. The thresholds move on by L - L / 100 and L + L / 100 in
    // turn, and only a tie right on one is open (within runMargin_, 4).
    Halt runsWithoutTies(Walk& walk, std::int64_t step, std::int64_t most) {
        const Wide perStep = fixed_->perStep(), shift = finestEdges_ ? perStep / 200 : 0;
        Wide threshold = fixed_->threshold(step);
        threshold = step % 2 == 0 ? threshold + shift : threshold - shift;
        // The next threshold past one of an even step, and of an odd one.
        const Wide onward[2] = {perStep - 2 * shift, perStep + 2 * shift};
        const std::int64_t margin = runMargin_, last = last_;
        std::int64_t x = walk.units, room = walk.room;
        // From just past the last threshold a run lasts floor(perStep /
        // step) years or one more: `whole` of them, `run` units, kept as
        // the step grows (it falls by one now and then; by more only where
        // runs are long, and a division finds it).
        const auto perStepWhole = static_cast<std::int64_t>(perStep >> 64);
        std::int64_t whole = perStepWhole / step, run = whole * step;
        // A run is taken where its last year starts more than the margin
        // below T and the next year more than the margin above it:
        // next - edge from margin + 1 to step - margin - 1.
        std::int64_t width = step - 2 * margin - 2;
        const std::int64_t planned = std::min(most, longestRunStep_ - step + 1);
        std::int64_t done = 0;
        for (; done < planned; ++done) {
            const auto edge = static_cast<std::int64_t>(threshold >> 64);
            // Without a branch, as which of the two it is follows no
            // pattern: all ones where x + run lies at or below the edge.
            const std::int64_t oneMore = (x - (edge + 1 - run)) >> 63;
            const std::int64_t next = x + run + (step & oneMore), left = room - whole + oneMore;
            if (static_cast<std::uint64_t>(next - edge - margin - 1) > static_cast<std::uint64_t>(width) ||
                (left | (last - next)) < 0)
                break;
            x = next;
            room = left;
            threshold += onward[step & 1];
            ++step;
            ++width;
            nextRunLength(whole, run, step, perStepWhole);
        }
        walk.steps += done;
        const Halt halt = done < planned ? decidedYears(x, room, step, static_cast<std::int64_t>(threshold >> 64), margin)
                                         : Halt::Again;
        walk.units = x;
        walk.room = room;
        return halt;
    }

    // The years of step `step` from x up to the first one not decided below
    // `edge` (by `margin`) or out of bounds; Open where there are none.
    Halt decidedYears(std::int64_t& x, std::int64_t& room, std::int64_t step, std::int64_t edge, std::int64_t margin) const {
        const std::int64_t lastDecided = edge - margin - 1;
        std::int64_t years = x <= lastDecided ? (lastDecided - x) / step + 1 : 0;
        years = std::min({years, room, x < last_ ? (last_ - x) / step : 0});
        x += years * step;
        room -= years;
        return years == 0 ? Halt::Open : Halt::Again;
    }

    // The loop's own year from the walk's capital, where one is left and it
    // ends at or below the last capital.
    bool plainYear(Walk& walk) const {
        if (walk.room == 0 || !plainYear(walk.units)) return false;
        --walk.room;
        ++walk.steps;
        return true;
    }

private:
    // With ties the interest comes in 2^-tieBits_ units, and K + z rounds
    // half a unit to the even capital.
    template <bool kTies>
    bool stepOf(std::int64_t x, std::int64_t& step) const {
        const std::uint64_t rounded = fixed_->interestScaled(x) + half_;
        step = static_cast<std::int64_t>(rounded >> bits_);
        if constexpr (kTies) step = yearWithTies(x, step, tieBits_, tieRest_, tieHalf_) - x;
        return (rounded & fraction_) - nearEdge_ <= decided_;
    }

    // The capital a year after x whose interest is z steps of 2^-tieBits
    // units: x plus z rounded to units, half a unit to the even capital
    // (x + base + 1 rounded down to even, where `tie` is 1). Two
    // operations that the next year waits for.
    //     (x 7, z 5, tieBits 1) -> 10   (x 6, z 5, 1) -> 8   (x 6, z 4, 1) -> 8
    static std::int64_t yearWithTies(std::int64_t x, std::uint64_t z, int tieBits, std::int64_t tieRest,
                                     std::int64_t tieHalf) {
        const auto interest = static_cast<std::int64_t>(z);
        const std::int64_t rest = interest & tieRest, tie = rest == tieHalf;
        return (x + ((interest >> tieBits) + (rest > tieHalf) + tie)) & ~tie;
    }

    // The loop's own year from x, where it ends at or below the last capital.
    bool plainYear(std::int64_t& x) const {
        const double next = UncheckedYear(binade_.amount(x), rate_);
        if (!(next < binade_.end)) return false;
        const std::int64_t units = binade_.units(next);
        if (units > last_ || units == x) return false;
        x = units;
        return true;
    }

    template <bool kTies>
    Halt yearsOf(Walk& walk, std::int64_t leaveAt, std::int64_t most) const {
        std::int64_t x = walk.units, done = 0, step = 0;
        const std::int64_t last = last_;
        Halt halt = Halt::Again;
        for (;;) {
            if (aheadDecide_) done += yearsAhead<kTies>(x, leaveAt, most - done);
            if (done == most) break;
            if (!stepOf<kTies>(x, step)) {
                // Open: the loop's own year, here rather than on the way
                // back (where the margins leave a year in a hundred open).
                if (!plainYear(x)) {
                    halt = Halt::Bound;
                    break;
                }
                ++done;
                continue;
            }
            if (step >= leaveAt) break;
            if (x + step > last) {
                halt = Halt::Bound;
                break;
            }
            x += step;
            ++done;
        }
        walk.units = x;
        walk.room -= done;
        walk.steps += done;
        return halt;
    }

    // kAhead years at a time from x while all are decided, below leaveAt
    // and inside the bounds, at most `most` years: the years taken. The
    // interests come from independent products; with ties only the parity
    // that settles a tie passes from year to year.
    template <bool kTies>
    std::int64_t yearsAhead(std::int64_t& x, std::int64_t leaveAt, std::int64_t most) const {
        static_assert(kAhead == 4);
        const std::uint64_t a0 = fixed_->aheadFactor(0), a1 = fixed_->aheadFactor(1), a2 = fixed_->aheadFactor(2),
                            a3 = fixed_->aheadFactor(3);
        const std::uint64_t half = aheadHalf_, fraction = aheadFraction_, nearEdge = aheadNearEdge_, decided = aheadDecided_;
        const int bits = aheadBits_, tieBits = tieBits_;
        const std::int64_t last = last_, tieRest = tieRest_, tieHalf = tieHalf_;
        const auto scaled = [](std::int64_t units, std::uint64_t factor) {
            return static_cast<std::uint64_t>((Wide{static_cast<std::uint64_t>(units)} * factor) >> 64);
        };
        std::int64_t at = x, done = 0;
        for (; most - done >= kAhead; done += kAhead) {
            const std::uint64_t r0 = scaled(at, a0) + half, r1 = scaled(at, a1) + half, r2 = scaled(at, a2) + half,
                                r3 = scaled(at, a3) + half;
            const bool open = ((r0 & fraction) - nearEdge > decided) | ((r1 & fraction) - nearEdge > decided) |
                              ((r2 & fraction) - nearEdge > decided) | ((r3 & fraction) - nearEdge > decided);
            std::int64_t next = 0, step = 0;
            if constexpr (kTies) {
                const std::int64_t y3 =
                    yearWithTies(yearWithTies(yearWithTies(at, r0 >> bits, tieBits, tieRest, tieHalf), r1 >> bits, tieBits,
                                              tieRest, tieHalf),
                                 r2 >> bits, tieBits, tieRest, tieHalf);
                next = yearWithTies(y3, r3 >> bits, tieBits, tieRest, tieHalf);
                step = next - y3;
            } else {
                step = static_cast<std::int64_t>(r3 >> bits);
                next = at + ((static_cast<std::int64_t>(r0 >> bits) + static_cast<std::int64_t>(r1 >> bits)) +
                             (static_cast<std::int64_t>(r2 >> bits) + step));
            }
            if (open || step >= leaveAt || next > last) break;
            at = next;
        }
        x = at;
        return done;
    }

    FixedRate* fixed_ = nullptr;
    Binade binade_{1.0};
    double rate_ = 0;
    std::int64_t last_ = 0;
    std::int64_t from_ = Binade::kUnitsEnd;
    int tieBits_ = 0;  // the interest worked out in 2^-tieBits_ units, ties to even after it
    int zoneBits_ = 0;  // runs with zones of ties L / 2^zoneBits_ wide
    bool finestEdges_ = false;  // runs on the finest grid, with their thresholds exact
    // Year by year: the interest in 2^-tieBits_ units is interestScaled
    // rounded at bits_ fraction bits; the fraction left decides it where it
    // lies from nearEdge_ to fraction_ + 1 - nearEdge_.
    int bits_ = 0;
    std::uint64_t half_ = 0, fraction_ = 0, nearEdge_ = 0, decided_ = 0;
    std::int64_t tieRest_ = 0, tieHalf_ = 0;
    bool yearsDecide_ = false;  // year by year, from yearByYearStep_ on where runs are shorter
    std::int64_t yearByYearStep_ = 0;
    // The same for kAhead years at once, at one fraction bit less.
    int aheadBits_ = 0;
    std::uint64_t aheadHalf_ = 0, aheadFraction_ = 0, aheadNearEdge_ = 0, aheadDecided_ = 0;
    bool aheadDecide_ = false;
    std::int64_t runMargin_ = 0;  // units of the capital
    std::int64_t shortestRunStep_ = kNoStep, longestRunStep_ = 0;  // the steps taken run by run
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
            if (walk.steps >= kStepsPerReport) {
                keep();
                progress(report.done + years_, report.total);
                walk.steps = 0;
            }
            if (walk.room == 0) break;
            const std::int64_t most = kStepsPerReport - walk.steps;
            std::int64_t step = 0;
            Halt halt = Halt::Open;
            if (quick_.stepOf(walk.units, step)) {
                switch (quick_.wayOf(step)) {
                    case QuickWalk::Way::Runs: halt = quick_.runs(walk, step, most); break;
                    case QuickWalk::Way::Years: halt = quick_.years(walk, step, most); break;
                    case QuickWalk::Way::Jumps:
                        // Long runs of small steps: the jumps take them, a run or so.
                        quickFrom_ = walk.units + static_cast<std::int64_t>(fixed_.perStepRounded());
                        keep();
                        return;
                    case QuickWalk::Way::None: halt = Halt::Bound; break;
                }
            }
            if (halt == Halt::Bound || (halt == Halt::Open && !quick_.plainYear(walk))) break;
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
