// SPDX-License-Identifier: GPL-3.0-or-later
#include "turning.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "cycle_search.h"
#include "drift.h"
#include "magnitude.h"
#include "wide.h"

namespace compound {
namespace {

using turning::Factor;
using turning::Grid;
using turning::Int;
using turning::kOne;
using turning::kUnitsEnd;

// Stretches of years shorter than this are taken with every limit checked.
constexpr std::int64_t kShortestSureStretch = 16;
// Years between two calls of the progress.
constexpr std::int64_t kYearsPerReport = std::int64_t{1} << 16;
// The longest block looked for, and the most years a search for one takes.
constexpr int kLongestBlock = 16, kLongestSearch = 64;
// Blocks are looked for only up to this factor q: the products of a larger
// one leave the doubles within a few hundred years, and the split of a q
// into 200 and the rest below needs 200 2^-eq to be whole.
constexpr double kLargestFactorForBlocks = 1024;
// The work of a search for blocks, counted in the loop's years: a year it
// takes costs about 25 (its facts in integers), a year of a block it tries
// about 8. A failed search of all 64 years costs about 6000.
constexpr std::int64_t kWorkPerSearchedYear = 25, kWorkPerTriedYear = 8;
// A search that finds no block worth its work waits this many years and
// more before the next, doubling up to kLongestPause while it finds none,
// and at least 64 times its work: the searches cost the loop less than one
// year in 64.
constexpr std::int64_t kShortestPause = 64, kLongestPause = std::int64_t{1} << 16, kPausePerWork = 64;
// Searches follow one another at once while the blocks they found took
// more years than the searches' work, counted since the last pause: the
// loop would have taken no more years in that time. A block shorter than
// its search's work is paid for by the blocks before it, up to
// kMostCredit years of them, so that a long good stretch cannot pay for
// a long bad one. (Among the denormals short blocks come between long
// ones: 3.1E-309 at -200.0000000624 % finds blocks of 1 year repeated
// 4582 times and of 2 years repeated 60 to 1800 times, and a pause after
// each short one left over half of its 1.1e9 years to the loop.)
constexpr std::int64_t kMostCredit = 4096;

int bitLength(Int value) { return BitLength(static_cast<Wide>(value)); }

// floor(num / den) for num >= 0, den > 0, at most 2^50 (less than the true
// quotient is what the callers can take: fewer repeats): in 64 bits where
// both fit, else from a double estimate, corrected.
constexpr Int kMany = kOne << 50;
Int quotient(Int num, Int den) {
    constexpr Int k64 = kOne << 63;
    if (num < k64 && den < k64) return std::min<Int>(static_cast<std::uint64_t>(num) / static_cast<std::uint64_t>(den), kMany);
    const double estimate = static_cast<double>(num) / static_cast<double>(den);
    if (estimate >= 0x1p50) return kMany - 4;  // the true quotient is at least 2^50 (1 - 2^-51) - 1
    Int q = static_cast<Int>(estimate);
    while (q > 0 && q * den > num) --q;
    while ((q + 1) * den <= num) ++q;
    return q;
}

// One year of a block, from m units of the block's binade to `next`, as the
// loop's three roundings made it, worked out in integers:
//     x = m Q                   the exact product a q, in units of 2^(ea + eq)
//     T = x rounded to 2^shift  the rounded product t = T 2^et
//     z = T 2^(et - sy)         100 times the exact quotient t / 100, in units of 2^sy
//     Y = z / 100 rounded       the rounded quotient b = Y 2^sy
//     next = Y 2^(sy - ea) - m  the difference b - a, exact within the binade
// `known` is false where the integers do not give the loop's year (which
// would be a fault here) or the year leaves what blocks handle.
struct YearFacts {
    bool known = false;
    Int x = 0, T = 0;
    std::int64_t z = 0, Y = 0;
    int bits = 0;              // of x
    int productExponent = 0;   // et
    int shift = 0;             // spacing of the rounded product, 2^shift units of x
    int quotientShift = 0;     // et - sy: z = T 2^quotientShift
    int differenceShift = 0;   // sy - ea

    YearFacts() = default;
    YearFacts(std::int64_t m, std::int64_t next, const Grid& grid, const Factor& q) {
        const int ea = grid.unitExponent, eq = q.exponent;
        x = Int{m} * q.significand;
        if (x <= 0) return;
        bits = bitLength(x);
        productExponent = std::max(bits + ea + eq - 53, -1074);
        shift = productExponent - ea - eq;
        if (shift < 0) return;
        T = x >> shift;
        if (shift > 0) {
            const Int rest = x & ((kOne << shift) - 1), half = kOne << (shift - 1);
            if (rest > half || (rest == half && (T & 1) != 0)) ++T;
        }
        // The quotient's binade: 100 2^52 <= z < 100 2^53, or below among the denormals.
        int sy = std::max(-1074, productExponent + bitLength(T) - 60);
        for (;;) {
            if (productExponent - sy < 0 || productExponent - sy > 8) return;
            const Int wide = T << (productExponent - sy);
            if (wide >= (Int{100} << 53)) {
                ++sy;
            } else if (sy > -1074 && wide < (Int{100} << 52)) {
                --sy;
            } else {
                z = static_cast<std::int64_t>(wide);
                break;
            }
        }
        quotientShift = productExponent - sy;
        Y = z / 100;
        const std::int64_t fraction = z % 100;
        if (fraction > 50 || (fraction == 50 && (Y & 1) != 0)) ++Y;
        differenceShift = sy - ea;
        if (differenceShift < 0 || differenceShift > 8) return;
        known = (Y << differenceShift) - m == next;
        // Whether the exact quotient lies, without the product's rounding,
        // safely inside the stretch that rounds to Y, ties left out: where
        // it does not, only the exact way of blockRepeats can keep the year.
        const Int g = kOne << quotientShift, half = shift > 0 ? kOne << (shift - 1) : 0;
        const Int w = x * g;
        inBand = w >= (Int{100 * Y - 49} << shift) + half * g && w <= (Int{100 * Y + 49} << shift) - half * g;
        // The exact way needs 200 D 2^-eq to be whole spacings of the product.
        exactPower = std::max(0, shift + q.exponent - 3);
    }

    bool inBand = false;
    int exactPower = 0;  // D a multiple of 2^exactPower
};

// The limits of a run in units of one binade.
struct UnitLimits {
    std::int64_t start, end, above;
};

// How far `value` may move by steps of the sign of `step` and stay within
// [lo, hi]; -1 where it lies outside.
Int room(Int value, Int step, Int lo, Int hi) {
    if (value < lo || value > hi) return -1;
    if (step > 0) return hi - value;
    if (step < 0) return value - lo;
    return kOne << 120;
}

// The repeats that `room` leaves with steps of size |step|.
Int repeatsIn(Int room, Int step) {
    if (room < 0) return -1;
    if (step == 0) return kMany;
    return quotient(room, step < 0 ? -step : step);
}

// How often the block of P years whose magnitudes are m[0], ..., m[P]
// repeats, each repeat started D = m[P] - m[0] units further, with every
// rounding of every year as it was, every amount in its binade and no limit
// passed; at most `most`, 0 where not once. `facts[i]` are those of year i,
// `positiveEnds` tells which years end with a positive capital (bit i for
// year i, for blocks of an even length: then every repeat has the same
// signs). Each condition is a value moving by a fixed step a repeat within
// bounds; the values moving by the same step share one division.
std::int64_t blockRepeats(const std::int64_t* m, const YearFacts* facts, int P, const Grid& grid, const Factor& q,
                          const UnitLimits& limits, std::uint64_t positiveEnds, std::int64_t most) {
    const Int D = m[P] - m[0];
    if (D == 0 || most < 1) return 0;
    const Int moved = D * q.rest;  // what a repeat adds to a product beyond 200 D 2^-eq
    const Int productStep = D * q.significand;
    // The rooms left for the rounding of each quotient (in units of x), for
    // the products, the quotients and the magnitudes in their binades.
    Int keptRoom = kOne << 120, productRoom = kOne << 120, quotientRoom = kOne << 120, magnitudeRoom = kOne << 120;
    Int dY = 0;
    for (int i = 0; i < P; ++i) {
        const YearFacts& f = facts[i];
        // The quotient moves by 2 D units of the binade, dY units of its own
        // spacing: the same for every year of the block.
        const Int twiceD = 2 * D;
        if ((twiceD & ((kOne << f.differenceShift) - 1)) != 0) return 0;
        const Int yearsDY = twiceD >> f.differenceShift;
        if (i > 0 && yearsDY != dY) return 0;
        dY = yearsDY;
        // The exact quotients that round to Y, 100 Y -+ 50 in units of z; a
        // tie only where every repeat keeps Y's parity.
        const bool ties = f.Y % 2 == 0 && dY % 2 == 0;
        const Int zLow = Int{100} * f.Y - 50 + (ties ? 0 : 1), zHigh = Int{100} * f.Y + 50 - (ties ? 0 : 1);
        const Int spacing = kOne << f.shift, half = f.shift > 0 ? spacing / 2 : 0;
        Int kept = -1;
        // Kept by bounds: the exact quotient x 2^(ea + eq - sy) moves by
        // moved 2^(ea + eq - sy) beyond 2 D a repeat; while it stays farther
        // inside the stretch that rounds to Y than the product's rounding
        // (half its spacing) can move it, the quotient rounds to Y. In units
        // of x 2^(et - sy), shifted back to units of x.
        if (f.inBand) {
            const Int g = kOne << f.quotientShift;
            const Int band = room(f.x * g, moved, (zLow << f.shift) + half * g, (zHigh << f.shift) - half * g);
            if (band >= 0) kept = band >> f.quotientShift;
        }
        // Kept exactly: 200 D 2^-eq is a whole number of the product's
        // spacings, and the rest D (q - 200) moves x against them; T may
        // then move by J spacings beyond 200 D 2^(ea - et) as long as
        // z + J 2^(et - sy) still rounds to Y.
        if (((D * (Int{200} << -q.exponent)) & (spacing - 1)) == 0 && f.z >= zLow && f.z <= zHigh) {
            const Int jHigh = (zHigh - f.z) >> f.quotientShift, jLow = -((f.z - zLow) >> f.quotientShift);
            const Int low = f.shift > 0 ? ((f.T + jLow) << f.shift) - half + 1 : f.T + jLow;
            const Int high = f.shift > 0 ? ((f.T + jHigh) << f.shift) + half - 1 : f.T + jHigh;
            kept = std::max(kept, room(f.x, moved, low, high));
        }
        if (kept < 0) return 0;
        keptRoom = std::min(keptRoom, kept);
        // The product's and the quotient's binades: the same spacings for every repeat.
        const bool denormalProduct = f.productExponent == -1074;
        const Int xLow = denormalProduct ? 0 : kOne << (f.bits - 1);
        const Int xHigh = denormalProduct ? (kOne << (53 + f.shift)) - 1 : (kOne << f.bits) - 1;
        productRoom = std::min(productRoom, room(f.x, productStep, xLow, xHigh));
        const bool denormalQuotient = f.productExponent - f.quotientShift == -1074;
        quotientRoom = std::min(quotientRoom, room(f.Y, dY, denormalQuotient ? 0 : (kOne << 52) + 1, (kOne << 53) - 1));
        // The magnitudes at the year's start and end: in the binade, under the limits.
        magnitudeRoom = std::min(magnitudeRoom, room(m[i], D, grid.lowest, std::min(kUnitsEnd - 1, limits.start)));
        magnitudeRoom = std::min(magnitudeRoom, room(m[i + 1], D, grid.lowest, std::min(kUnitsEnd - 1, limits.end)));
        if (P % 2 != 0 || (positiveEnds >> i & 1) != 0)
            magnitudeRoom = std::min(magnitudeRoom, room(m[i + 1], D, grid.lowest, limits.above));
        if (productRoom < 0 || quotientRoom < 0 || magnitudeRoom < 0) return 0;
    }
    const Int repeats = std::min({Int{most}, repeatsIn(keptRoom, moved), repeatsIn(productRoom, productStep),
                                  repeatsIn(quotientRoom, dY), repeatsIn(magnitudeRoom, D)});
    return static_cast<std::int64_t>(std::max(repeats, Int{0}));
}


class Turning {
public:
    Turning(double capital, double rate, const TurningLimits& limits, progress::Progress& progress, Report report)
        : rate_(rate),
          factor_(-rate),
          blocks_(-rate > 100 && -rate <= kLargestFactorForBlocks),
          drift_(drift::Applies(factor_) ? std::optional<drift::Rate>(std::in_place, factor_) : std::nullopt),
          limits_(limits),
          productBound_(std::numeric_limits<double>::max() / -rate * (1 - 0x1p-40)),
          logGrowth_(std::log1p(std::max(0.0, (-rate - 200) / 100 + -rate / 100 * 0x1p-48)) * (1 + 0x1p-40)),
          progress_(progress),
          report_(report),
          capital_(capital) {}

    Stop run() {
        for (std::int64_t reported = 0;;) {
            const std::int64_t last =
                std::min({limits_.years, reported + kYearsPerReport, searching() ? nextSearch_ : limits_.years});
            if (const Stop stop = years(last); stop != Stop::Years) return stop;
            if (years_ >= reported + kYearsPerReport) {
                progress_(report_.done + years_, report_.total);
                reported = years_;
            }
            if (years_ >= limits_.years) return Stop::Years;
            if (searching() && years_ >= nextSearch_)
                if (const Stop stop = block(); stop != Stop::Years) return stop;
        }
    }

    double capital() const { return capital_; }
    std::int64_t years() const { return years_; }

private:
    // The years up to `last`, from the drift's table where it applies,
    // else as the loop does them; Years where all are taken, or where the
    // drift took none (its next try waits a pause that doubles, and the
    // caller may look for blocks meanwhile). Where the magnitude surely
    // stays within the limits of its start, its end and the product's
    // overflow for a stretch of years (surelyWithin), the loop checks only
    // the limit of the positive capital; else every limit every year.
    Stop years(std::int64_t last) {
        while (years_ < last) {
            if (drift_ && years_ >= driftRetry_) {
                const drift::Outcome outcome = drift_->Years(capital_, last - years_, limits_, productBound_);
                years_ += outcome.years;
                if (outcome.cycle) return Stop::Cycle;
                // The year the drift leaves is the loop's.
                if (outcome.years > 0) {
                    driftPause_ = 0;
                    if (years_ < last)
                        if (const Stop stop = year(); stop != Stop::Years) return stop;
                    continue;
                }
                driftPause_ = std::min(std::max(2 * driftPause_, std::int64_t{1}), kLongestPause);
                driftRetry_ = years_ + driftPause_;
                return Stop::Years;  // the caller may look for blocks meanwhile
            }
            const std::int64_t until = drift_ ? std::min(last, driftRetry_) : last;
            const std::int64_t sure = surelyWithin(until - years_);
            const Stop stop = sure >= kShortestSureStretch ? sureYears(years_ + sure) : checkedYears(std::min(until, years_ + kShortestSureStretch));
            if (stop != Stop::Years) return stop;
        }
        return Stop::Years;
    }

    // Whether blocks are looked for: not while the drift takes the years.
    bool searching() const { return blocks_ && !(drift_ && driftPause_ == 0); }

    // How many of the next `most` years surely start and end with a
    // magnitude within the limits and below the product's overflow. A year
    // takes a magnitude a to at most a G + 2^-1072, G = q / 100 - 1 +
    // 2^-48 q / 100: the product, the quotient and the difference err by
    // 2^-53 of their size at most (together less than 2^-50 a q / 100; the
    // rest covers the rounding of G itself), or by half a step 2^-1075
    // among the denormals. After k years that is at most (a + k 2^-1072)
    // max(G, 1)^k.
    std::int64_t surelyWithin(std::int64_t most) const {
        const double bound = std::min({limits_.start, limits_.end, productBound_});
        const double magnitude = std::fabs(capital_);
        const auto k = static_cast<double>(most);
        const double reached = (magnitude + k * 0x1p-1072) * std::exp(k * logGrowth_) * (1 + 0x1p-40);
        if (reached <= bound) return most;
        if (!(magnitude * (1 + 0x1p-40) < bound)) return 0;
        // Fewer years: the largest k with (a + k 2^-1072) G^k below the bound,
        // taken smaller. The quotient of bound and magnitude may overflow
        // (1e306 over 1e-300): then the difference of their logarithms,
        // which is large, is as exact.
        const double start = magnitude + k * 0x1p-1072, ratio = bound / start;
        const double logRatio = std::isfinite(ratio) ? std::log(ratio) : std::log(bound) - std::log(start);
        const double years = logGrowth_ > 0 ? logRatio / logGrowth_ * (1 - 0x1p-30) - 1
                                            : (bound - magnitude) / 0x1p-1072 * (1 - 0x1p-30) - 1;
        return years >= k ? most : std::max<std::int64_t>(0, static_cast<std::int64_t>(years));
    }

    // `last` - years_ years that surely keep within all limits but that of
    // the positive capital, in local variables: a member stored and loaded
    // again would lengthen every year.
    Stop sureYears(std::int64_t last) {
        // From +0 up, doubles are ordered as their bits are as integers, and
        // a negative double's bits are negative: where the limit is not
        // negative, the bits decide, which costs less than comparing doubles
        // where they are denormal (the loop's own operations cost more there
        // too, and the comparison beside them showed as a tenth more time).
        return std::signbit(limits_.above) ? sureYearsOf<false>(last) : sureYearsOf<true>(last);
    }

    template <bool kBits>
    Stop sureYearsOf(std::int64_t last) {
        double capital = capital_;
        std::int64_t years = years_;
        CycleSearch cycle = cycle_;
        Stop stop = Stop::Years;
        const double rate = rate_, above = limits_.above;
        const auto aboveBits = std::bit_cast<std::int64_t>(above);
        while (years < last) {
            const double next = capital + capital * rate / 100.0;
            if (kBits ? std::bit_cast<std::int64_t>(next) > aboveBits : next > above) {
                stop = Stop::Limit;
                break;
            }
            capital = next;
            ++years;
            if (cycle.Repeats(next)) {
                stop = Stop::Cycle;
                break;
            }
        }
        capital_ = capital;
        years_ = years;
        cycle_ = cycle;
        return stop;
    }

    // The years up to `last` with every limit checked every year.
    Stop checkedYears(std::int64_t last) {
        while (years_ < last)
            if (const Stop stop = year(); stop != Stop::Years) return stop;
        return Stop::Years;
    }

    // One year as the loop does it; Years where it is taken.
    Stop year() {
        if (std::fabs(capital_) > limits_.start) return Stop::Limit;
        const double product = capital_ * rate_;
        if (std::isinf(product)) return Stop::Limit;
        const double next = capital_ + product / 100.0;
        if (std::fabs(next) > limits_.end || next > limits_.above) return Stop::Limit;
        capital_ = next;
        ++years_;
        return cycle_.Repeats(next) ? Stop::Cycle : Stop::Years;
    }

    // Looks for a block in the next years, taking them, and takes its
    // repeats in one jump.
    Stop block() {
        const double start = std::fabs(capital_);
        const Grid grid(start);
        if (start == 0 || !grid.holds(start)) {
            pause(0);
            return Stop::Years;
        }
        const UnitLimits units{grid.unitsAtMost(limits_.start), grid.unitsAtMost(limits_.end),
                               grid.unitsAtMost(limits_.above)};
        std::int64_t m[kLongestSearch + 1];
        m[0] = grid.units(start);
        // noisy[j]: the years before year j whose quotient only the exact
        // way of blockRepeats can keep; those need D a multiple of 2^power.
        int noisy[kLongestSearch + 1] = {0};
        int power = 0;
        std::uint64_t positiveEnds = 0;
        std::int64_t work = 0;
        for (int j = 1; j <= kLongestSearch && years_ < limits_.years; ++j) {
            if (const Stop stop = year(); stop != Stop::Years) return stop;
            work += kWorkPerSearchedYear;
            const double magnitude = std::fabs(capital_);
            if (!grid.holds(magnitude)) break;
            m[j] = grid.units(magnitude);
            facts_[j - 1] = YearFacts(m[j - 1], m[j], grid, factor_);
            if (!facts_[j - 1].known) break;
            noisy[j] = noisy[j - 1] + (facts_[j - 1].inBand ? 0 : 1);
            power = std::max(power, facts_[j - 1].exactPower);
            if (capital_ > 0) positiveEnds |= std::uint64_t{1} << (j - 1);
            // The blocks that end with this year, from the shortest.
            for (int P = 1; P <= std::min(j, kLongestBlock); ++P) {
                const int first = j - P;
                const std::int64_t D = m[j] - m[first];
                if (D == 0) continue;
                if (noisy[j] > noisy[first] && (power > 62 || (D & ((std::int64_t{1} << power) - 1)) != 0)) continue;
                work += kWorkPerTriedYear * P;
                const std::int64_t repeats = blockRepeats(m + first, facts_ + first, P, grid, factor_, units,
                                                          positiveEnds >> first, (limits_.years - years_) / P);
                if (repeats < 1) continue;
                const std::int64_t years = repeats * P;
                const double sign = (capital_ < 0) != (years % 2 != 0) ? -1.0 : 1.0;
                capital_ = sign * grid.amount(m[j] + repeats * D);
                years_ += years;
                credit_ = std::min(credit_ + years - work, kMostCredit);
                if (credit_ >= 0) {
                    pause_ = 0;
                    nextSearch_ = years_;
                } else {
                    pause(work);
                }
                return Stop::Years;
            }
        }
        pause(work);
        return Stop::Years;
    }

    // The next search after one of the given work that found nothing worth it.
    void pause(std::int64_t work) {
        credit_ = 0;
        pause_ = std::max(std::min(std::max(2 * pause_, kShortestPause), kLongestPause), kPausePerWork * work);
        nextSearch_ = years_ + pause_;
    }

    const double rate_;
    const Factor factor_;
    const bool blocks_;
    const std::optional<drift::Rate> drift_;  // near -200 %
    const TurningLimits limits_;
    const double productBound_;  // the largest magnitude whose product surely stays finite
    const double logGrowth_;     // log G, see surelyWithin
    progress::Progress& progress_;
    const Report report_;
    double capital_;
    std::int64_t years_ = 0;
    CycleSearch cycle_{0};  // 0: a capital of 0 stays 0
    std::int64_t nextSearch_ = 0, pause_ = 0;
    std::int64_t credit_ = 0;  // years the blocks took beyond their searches' work, since the last pause
    std::int64_t driftRetry_ = 0, driftPause_ = 0;
    YearFacts facts_[kLongestSearch] = {};
};

}  // namespace

Run Turn(double capital, double rate, const TurningLimits& limits, progress::Progress& progress, Report report) {
    Turning turning(capital, rate, limits, progress, report);
    const Stop stop = turning.run();
    return {turning.capital(), turning.years(), stop};
}

}  // namespace compound
