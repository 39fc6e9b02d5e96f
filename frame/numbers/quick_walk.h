// SPDX-License-Identifier: GPL-3.0-or-later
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
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#include "binade.h"
#include "wide.h"

namespace compound::growing {

// Years the quick walk decides at once where runs are short.
constexpr int kAhead = 4;
// A step no run reaches.
constexpr std::int64_t kNoStep = std::numeric_limits<std::int64_t>::max();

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

class QuickWalk {
public:
    QuickWalk() = default;
    // `last`: the last capital a year may end with, in units (below 2^53).
    QuickWalk(FixedRate& fixed, const Binade& binade, double rate, bool inIntegers, std::int64_t last);

    bool usable() const { return from_ < Binade::kUnitsEnd; }
    std::int64_t from() const { return from_; }  // about the first capital whose step one way takes

    // Why a walk ended: the progress is due (every `stepsPerReport` years
    // or runs), the jumps take the next runs (long runs of small steps, or
    // a long stretch of open years, until the step has grown), or the walk
    // is done (a bound, the last year, or steps no way takes).
    enum class End { Report, Jumps, Done };

    // Years and runs from the walk's capital, each way where it takes the
    // step (wayOf), the loop's own year where the step is open.
    End walk(Walk& walk, std::int64_t stepsPerReport);

private:
    // The step of a capital of x units; false where the fixed-point
    // interest leaves it open.
    bool stepOf(std::int64_t x, std::int64_t& step) const;

    // Which way takes a decided step: run by run, year by year, or the
    // jumps; None where runs are short and years not decided.
    enum class Way { Runs, Years, Jumps, None };
    Way wayOf(std::int64_t step) const {
        if (step >= shortestRunStep_ && step <= longestRunStep_) return Way::Runs;
        if (yearsDecide_ && step >= yearByYearStep_) return Way::Years;
        return step > longestRunStep_ ? Way::None : Way::Jumps;
    }

    // Year by year from the walk's capital, whose step is decided, at most
    // `most` years; Again where the step reaches those taken run by run.
    Halt years(Walk& walk, std::int64_t step, std::int64_t most) const;

    // Run by run from the walk's capital, decided above the threshold
    // before its step `step`, at most `most` runs; then the years of the
    // last run as far as they are decided and inside the bounds.
    Halt runs(Walk& walk, std::int64_t step, std::int64_t most);

    // The loop's own year from the walk's capital, where one is left and it
    // ends at or below the last capital.
    bool plainYear(Walk& walk) const;

    // Their parts (quick_walk.cpp).
    Halt runsWithTies(Walk& walk, std::int64_t step, std::int64_t most);
    Halt runsWithoutTies(Walk& walk, std::int64_t step, std::int64_t most);
    Halt decidedYears(std::int64_t& x, std::int64_t& room, std::int64_t step, std::int64_t edge, std::int64_t margin) const;
    template <bool kTies>
    bool stepOf(std::int64_t x, std::int64_t& step) const;
    static std::int64_t yearWithTies(std::int64_t x, std::uint64_t z, int tieBits, std::int64_t tieRest, std::int64_t tieHalf);
    bool plainYear(std::int64_t& x) const;
    template <bool kTies>
    Halt yearsOf(Walk& walk, std::int64_t leaveAt, std::int64_t most) const;
    template <bool kTies>
    std::int64_t yearsAhead(std::int64_t& x, std::int64_t leaveAt, std::int64_t most) const;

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

}  // namespace compound::growing
