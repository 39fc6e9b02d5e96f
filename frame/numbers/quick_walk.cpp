// SPDX-License-Identifier: GPL-3.0-or-later
#include "quick_walk.h"

#include <algorithm>
#include <cmath>

#include "interest_year.h"

namespace compound::growing {
namespace {

// The quick walk (Growth::quickYears) needs a step of at least this many
// units, or runs too short to take one by one: smaller steps belong to runs
// of millions of years, which the jumps of growth.cpp take better.
constexpr std::int64_t kSmallestQuickStep = 64;
// Runs of up to this many years the quick walk takes year by year where it
// cannot take them run by run: a jump costs the interest worked out in
// integers a few times.
constexpr std::int64_t kLongestRunYearByYear = 32;
// Open years in a row after which the jumps take over. Where the product
// is a whole number of steps, the interest of all capitals whose product
// rounds to one ending in 50 (of 100) lies on a tie of the division, which
// the fixed point cannot tell from the capitals on either side: a stretch
// of 1 / (p 2^j) units (2^j steps a unit), billions of years at the
// smallest rates, all open and all of the same step. The jumps find where
// it ends in one search. Elsewhere a year or two is open at a time.
//     6.675221575521604E-308 at 2.220446049250313E-12 %: from step 155 on,
//     about 1.45e9 open years of 155 units each
constexpr std::int64_t kMostOpenYearsInARow = 16;
// Up to 2^3 steps a unit the interest is a multiple of 1/8 unit or finer,
// and K + z often falls on half a unit: the quick walk works out the
// interest in steps and the year's rounding itself.
constexpr int kMostTieBits = 3;
// Up to 2^12 steps a unit (at rates below 100 2^-8 %) the interest is a
// whole number of steps, fewer than 2^52, and the product one too or
// normal: half a unit is a tie of K + z for a whole zone of capitals,
// which the runs take as such.
constexpr int kMostZoneBits = 12;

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

}  // namespace

QuickWalk::QuickWalk(FixedRate& fixed, const Binade& binade, double rate, bool inIntegers, std::int64_t last)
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

QuickWalk::End QuickWalk::walk(Walk& walk, std::int64_t stepsPerReport) {
    std::int64_t openInARow = 0;
    for (;;) {
        if (walk.steps >= stepsPerReport) return End::Report;
        if (walk.room == 0) return End::Done;
        const std::int64_t most = stepsPerReport - walk.steps;
        std::int64_t step = 0;
        Halt halt = Halt::Open;
        if (stepOf(walk.units, step)) {
            switch (wayOf(step)) {
                case Way::Runs: halt = runs(walk, step, most); break;
                case Way::Years: halt = years(walk, step, most); break;
                case Way::Jumps: return End::Jumps;
                case Way::None: halt = Halt::Bound; break;
            }
        }
        if (halt == Halt::Bound) return End::Done;
        if (halt == Halt::Again) {
            openInARow = 0;
            continue;
        }
        if (++openInARow > kMostOpenYearsInARow) return End::Jumps;
        if (!plainYear(walk)) return End::Done;
    }
}

bool QuickWalk::stepOf(std::int64_t x, std::int64_t& step) const {
    return tieBits_ > 0 ? stepOf<true>(x, step) : stepOf<false>(x, step);
}

Halt QuickWalk::years(Walk& walk, std::int64_t step, std::int64_t most) const {
    const std::int64_t leaveAt = step < shortestRunStep_ ? shortestRunStep_ : kNoStep;
    most = std::min(most, walk.room);
    return tieBits_ > 0 ? yearsOf<true>(walk, leaveAt, most) : yearsOf<false>(walk, leaveAt, most);
}

Halt QuickWalk::runs(Walk& walk, std::int64_t step, std::int64_t most) {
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
Halt QuickWalk::runsWithTies(Walk& walk, std::int64_t step, std::int64_t most) {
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
Halt QuickWalk::runsWithoutTies(Walk& walk, std::int64_t step, std::int64_t most) {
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
Halt QuickWalk::decidedYears(std::int64_t& x, std::int64_t& room, std::int64_t step, std::int64_t edge, std::int64_t margin) const {
    const std::int64_t lastDecided = edge - margin - 1;
    std::int64_t years = x <= lastDecided ? (lastDecided - x) / step + 1 : 0;
    years = std::min({years, room, x < last_ ? (last_ - x) / step : 0});
    x += years * step;
    room -= years;
    return years == 0 ? Halt::Open : Halt::Again;
}

bool QuickWalk::plainYear(Walk& walk) const {
    if (walk.room == 0 || !plainYear(walk.units)) return false;
    --walk.room;
    ++walk.steps;
    return true;
}

// With ties the interest comes in 2^-tieBits_ units, and K + z rounds
// half a unit to the even capital.
template <bool kTies>
bool QuickWalk::stepOf(std::int64_t x, std::int64_t& step) const {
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
std::int64_t QuickWalk::yearWithTies(std::int64_t x, std::uint64_t z, int tieBits, std::int64_t tieRest,
                                 std::int64_t tieHalf) {
    const auto interest = static_cast<std::int64_t>(z);
    const std::int64_t rest = interest & tieRest, tie = rest == tieHalf;
    return (x + ((interest >> tieBits) + (rest > tieHalf) + tie)) & ~tie;
}

// The loop's own year from x, where it ends at or below the last capital.
bool QuickWalk::plainYear(std::int64_t& x) const {
    const double next = UncheckedYear(binade_.amount(x), rate_);
    if (!(next < binade_.end)) return false;
    const std::int64_t units = binade_.units(next);
    if (units > last_ || units == x) return false;
    x = units;
    return true;
}

template <bool kTies>
Halt QuickWalk::yearsOf(Walk& walk, std::int64_t leaveAt, std::int64_t most) const {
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
std::int64_t QuickWalk::yearsAhead(std::int64_t& x, std::int64_t leaveAt, std::int64_t most) const {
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

}  // namespace compound::growing
