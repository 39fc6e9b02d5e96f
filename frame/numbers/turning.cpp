// SPDX-License-Identifier: GPL-3.0-or-later
#include "turning.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "cycle_search.h"
#include "wide.h"

namespace compound {
namespace {

__extension__ typedef __int128 Int;

constexpr Int kOne = 1;
// Amounts of a binade are m 2^unitExponent with m below 2^53.
constexpr std::int64_t kUnitsEnd = std::int64_t{1} << 53;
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
// A jump is worth its search where it takes at least four times as many
// years as the search's work; the next search then follows at once.
constexpr std::int64_t kWorthyJumpPerWork = 4;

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

// The binade of a magnitude: its amounts are m 2^unitExponent, m a whole
// number from `lowest` to 2^53 - 1. The denormals and the smallest normal
// binade share the unit 2^-1074 and are one binade here.
struct Grid {
    int unitExponent = 0;
    std::int64_t lowest = 0;

    explicit Grid(double magnitude) {
        int exponent = 0;
        std::frexp(magnitude, &exponent);
        unitExponent = std::max(exponent - 53, -1074);
        lowest = unitExponent == -1074 ? 0 : kUnitsEnd / 2;
    }

    // Whether the magnitude lies in the binade, from its bits: the biased
    // exponent is unitExponent + 1075, or 0 or 1 for the denormal binade.
    bool holds(double magnitude) const {
        const int biased = static_cast<int>(std::bit_cast<std::uint64_t>(magnitude) >> 52);
        return unitExponent == -1074 ? biased <= 1 : biased == unitExponent + 1075;
    }
    // For a magnitude the binade holds: its significand, exact.
    std::int64_t units(double magnitude) const {
        const auto bits = std::bit_cast<std::uint64_t>(magnitude);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        return static_cast<std::int64_t>((bits >> 52) != 0 ? fraction | (std::uint64_t{1} << 52) : fraction);
    }
    double amount(std::int64_t units) const { return std::ldexp(static_cast<double>(units), unitExponent); }
    // The largest m whose amount is at most `limit`, at most 2^53 - 1; -1
    // where even 0 lies above it.
    std::int64_t unitsAtMost(double limit) const {
        if (!(limit >= 0)) return -1;
        const double units = std::floor(std::ldexp(limit, -unitExponent));
        return units >= static_cast<double>(kUnitsEnd) ? kUnitsEnd - 1 : static_cast<std::int64_t>(units);
    }
};

// q = significand 2^exponent, the significand a whole number below 2^53;
// rest = q - 200 in units of 2^exponent (negative from -200 % up).
struct Factor {
    std::int64_t significand = 0;
    int exponent = 0;
    Int rest = 0;

    explicit Factor(double q) {
        std::frexp(q, &exponent);
        exponent -= 53;
        significand = static_cast<std::int64_t>(std::ldexp(q, -exponent));
        if (exponent < 0 && exponent > -64) rest = Int{significand} - (Int{200} << -exponent);
    }
};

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

// Just below and just above -200 %, where q = 200 + rest 2^-45 with a small
// `rest`: the drift of a normal magnitude, year by year from a table and in
// jumps over repeating years, without a double operation.
//
// With q between 128 and 256 the factor is Qs 2^-45, Qs = 25 2^48 + rest.
// A magnitude of m units of its binade (2^52 <= m < 2^53) gives the product
// x = m Qs = 25 2^48 m + rest m in units of 2^(ea - 45), rounded to 53
// bits: T = x / 2^k rounded, with k = 52 below 2^105 and 53 from there. Let
// M = 2^(k - 48), 16 or 32. The quotient t / 100 is T 2M / 25 units; where
// it lies from 2^53 to 2^54 units its spacing is 2 units: Y = M T / 25
// rounded (never a tie: 25 is odd), b = 2Y units, and the new magnitude is
// b - a = 2Y - m units, exact. Write m = M A + bb (bb = m mod M) and
// rest m = 2^48 (J + f), J whole and 0 <= f < 1. Then
//     x / 2^k = 25 A + (25 bb + J + f) / M,
//     T = 25 A + c,        c = floor((25 bb + J + M/2) / M)
// (a tie only where f = 0 and 25 bb + J + M/2 is a multiple of M; those
// years are left to the loop),
//     Y = M A + F,         F = floor((M c + 12) / 25),
//     step = 2F - 2bb.
// With J = 25 M L + r (0 <= r < 25 M) the step is 2 M L + s(r, bb) and the
// next bb is bb + s(r, bb) mod M: one table of 25 M rows of M entries, the
// same for every rate. J moves by rest step / 2^48 a year, a small part of
// one where the loop is slowest, so the years follow one row of the table
// for a while. Within one row the bb go round a cycle of at most M / 2
// years (the step is even) after a lead-in: the steps of any number of
// years in the row follow from a few sums worked out once (Path), and
// where every step has the sign of rest, so that rest m moves one way, the
// row's years until J moves on are found and taken in one go, a row at a
// time. Where steps of both signs keep rest m within one J for long, the
// rounds of the cycle are taken in one jump, as many as keep J, the binade
// and the limits; else the years are taken a table look-up each.
//
// Worked example: 1 at -200.0000001 %: Qs = 25 2^48 + 3518437, m = 2^52,
// bb = 0, J = 3518437 2^4 = 56294992 = 400 140737 + 192: the step is
// 2 16 140737 + s(192, 0) = 4503584 + 16 = 4503600 units, to
// 4503599631874096 units: the loop's first year, 1 -> -1.000000001.
namespace drift {

struct Entry {
    std::int16_t step;  // s(r, bb)
    std::uint8_t next;  // the next bb
};

template <int M>
struct Table {
    Entry entries[25 * M][M];
};

template <int M>
constexpr Table<M> MakeTable() {
    Table<M> table{};
    for (int r = 0; r < 25 * M; ++r) {
        for (int bb = 0; bb < M; ++bb) {
            const int c = (25 * bb + r + M / 2) / M;
            const int F = (M * c + 12) / 25;
            const int step = 2 * F - 2 * bb;
            table.entries[r][bb] = {static_cast<std::int16_t>(step), static_cast<std::uint8_t>(((bb + step) % M + M) % M)};
        }
    }
    return table;
}

constexpr Table<16> kTable16 = MakeTable<16>();
constexpr Table<32> kTable32 = MakeTable<32>();

template <int M>
constexpr const Table<M>& TableOf() {
    if constexpr (M == 16) return kTable16;
    else return kTable32;
}

// The table's smallest and largest s, over every row: a year's step lies
// from 2 M L plus the one to 2 M L plus the other.
template <int M>
constexpr std::pair<int, int> StepRange() {
    int smallest = TableOf<M>().entries[0][0].step, largest = smallest;
    for (const auto& row : TableOf<M>().entries)
        for (const Entry& entry : row) {
            smallest = std::min<int>(smallest, entry.step);
            largest = std::max<int>(largest, entry.step);
        }
    return {smallest, largest};
}

// The years that follow one row from one bb, summed. The bb go round a
// cycle of `period` years after a lead-in of `lead` (together at most 14
// in every row of both tables). The s of one row differ by 4 at most, so
// the sum of the first n is S(n) = n low + excess[n], low the row's
// smallest s and excess[n] at most 56, kept for n up to lead + period.
// The bb after n years is bb + S(n) mod M (a year moves bb by its s;
// 2 M L is a multiple of M). So the steps of any number of years in one
// row take one look-up and one division:
//     S(n) = n low + excess[n]                                            n <= lead + period
//     S(lead + c period + j) = S(lead + j) + c (S(lead + period) - S(lead))
// Example: row 192 of the table for M = 16, from bb = 0: s = 16 and bb
// stays 0, so lead = 0, period = 1, and S(n) = 16 n.
struct alignas(16) Path {
    static constexpr int kLongest = 14;
    std::uint8_t shape = 0;  // lead + 16 period; period 0: a longer path, not kept
    std::uint8_t excess[kLongest + 1] = {};

    int lead() const { return shape & 15; }
    int period() const { return shape >> 4; }
};
static_assert(sizeof(Path) == 16, "four paths to a cache line");

// The paths of every row from every bb, worked out once, on the first year
// that needs them. A step is even, so bb keeps its parity: the paths of
// one parity lie together, and a walk reads 200 KB of them for M = 32.
template <int M>
class Paths {
public:
    static const Paths& Shared() {
        static const Paths paths;
        return paths;
    }

    const Path& from(std::int64_t r, int bb) const { return paths_[index(r, bb)]; }
    std::int64_t low(std::int64_t r) const { return low_[r]; }

private:
    static std::int64_t index(std::int64_t r, int bb) { return ((bb & 1) * 25 * M + r) * (M / 2) + (bb >> 1); }

    Paths() : paths_(25 * M * M), low_(25 * M) {
        const auto& rows = TableOf<M>().entries;
        for (int r = 0; r < 25 * M; ++r) {
            int low = rows[r][0].step;
            for (const Entry& entry : rows[r]) low = std::min<int>(low, entry.step);
            low_[r] = static_cast<std::int16_t>(low);
            for (int first = 0; first < M; ++first) {
                Path& path = paths_[index(r, first)];
                int seen[M];
                std::fill(seen, seen + M, -1);
                int bb = first, n = 0, excess = 0;
                for (; seen[bb] < 0 && n <= Path::kLongest; ++n) {
                    seen[bb] = n;
                    path.excess[n] = static_cast<std::uint8_t>(excess);
                    excess += rows[r][bb].step - low;
                    bb = rows[r][bb].next;
                }
                if (seen[bb] < 0 || n > Path::kLongest) continue;
                path.excess[n] = static_cast<std::uint8_t>(excess);
                path.shape = static_cast<std::uint8_t>(seen[bb] + 16 * (n - seen[bb]));
            }
        }
    }

    std::vector<Path> paths_;
    std::vector<std::int16_t> low_;
};

// floor(a / b) for b > 0.
constexpr std::int64_t FloorDiv(Int a, std::int64_t b) {
    const Int q = a / b;
    return static_cast<std::int64_t>(q * b > a ? q - 1 : q);
}

// The rests the table takes. J moves by about rest^2 2^-42 / 25 a year at
// m = 2^53, by 0.64 at the largest; where it moves more, the years of a
// new J cost more than the loop's (1 at -200.0000004 %, rest 2^23.7, is
// slower than the loop).
constexpr std::int64_t kLargestRest = std::int64_t{1} << 23;
// Years in one row before a cycle is looked for: the bb are in their cycle
// by then (its lead-in is at most 13 years).
constexpr int kYearsBeforeCycle = 32;

bool Applies(const Factor& q) { return q.exponent == -45 && q.rest >= -kLargestRest && q.rest <= kLargestRest; }

// The years from a capital in its binade, as described above.
struct Outcome {
    std::int64_t years = 0;
    bool cycle = false;  // the capital came back to one it had
};

template <int M>
class Walk {
public:
    // Bounds on the magnitude after each year, in units: from `lowest` up to
    // highest[0] after a year that ends negative, highest[1] after one that
    // ends positive.
    Walk(std::int64_t rest, std::int64_t lowest, std::int64_t highestNegative, std::int64_t highestPositive)
        : rest_(rest),
          lowest_(lowest),
          highest_{highestNegative, highestPositive},
          highestEither_(std::min(highestNegative, highestPositive)) {}

    // Up to `most` years from m units (sign: `negative`); m and negative
    // move with them. Stops before a year whose magnitude leaves the bounds
    // or whose product is a tie, and where the capital comes back.
    Outcome Years(std::int64_t& units, bool& negative, std::int64_t most) const {
        Outcome outcome;
        std::int64_t m = units, years = 0;
        // rest m = 2^48 (J + f); `room` = 2^48 (1 - f), from 1 to 2^48
        // while J stays (rest m moves by rest step < 2^46 a year).
        std::int64_t J = 0, L = 0, r = 0, room = 0;
        const Entry* row = nullptr;
        std::int64_t base = 0;  // 2 M L
        Reach reach;
        const auto enterRow = [&] {
            const Int drift = Int{rest_} * m;
            const auto nextJ = static_cast<std::int64_t>(drift >> 48);
            room = kOneJ - static_cast<std::int64_t>(drift - (Int{nextJ} << 48));
            r += nextJ - J;
            J = nextJ;
            if (row == nullptr || r < 0 || r >= 25 * M) {
                L = FloorDiv(J, 25 * M);
                r = J - L * 25 * M;
                base = 2 * M * L;
                reach = reachOf(base);
            }
            row = TableOf<M>().entries[r];
        };
        // After a row taken whole: its last year used up the room by less
        // than 2^46, so J moves on by one (else from m, as on entering).
        const auto nextRow = [&] {
            if (room <= -kOneJ) return enterRow();
            room += kOneJ;
            ++J;
            if (++r == 25 * M) {
                ++L;
                r = 0;
                base = 2 * M * L;
                reach = reachOf(base);
            }
            row = TableOf<M>().entries[r];
        };
        enterRow();
        int bb = static_cast<int>(m & (M - 1));
        if (tie(room, bb, r)) return outcome;
        // The magnitude after a year of either sign: one comparison.
        const auto span = static_cast<std::uint64_t>(highestEither_ - lowest_);
        // Years in this row, and the cycle looked for: where it started.
        std::int64_t inRow = 0, cycleYears = -1, cycleM = 0, smallestStep = 0, largestStep = 0;
        int cycleBb = -1;
        const std::int64_t rest = rest_, lowest = lowest_;
        const Paths<M>& paths = Paths<M>::Shared();
        bool rowStart = true;
        while (years < most) {
            if (rowStart) {
                rowStart = false;
                bool tied = false;
                while (!tied && acrossRow(paths, r, base, reach, m, bb, room, most - years, years)) {
                    nextRow();
                    tied = tie(room, bb, r);
                    inRow = 0;
                    cycleYears = -1;
                }
                if (tied) break;
                continue;
            }
            const Entry entry = row[bb];
            const std::int64_t step = base + entry.step;
            const std::int64_t next = m + step;
            if (static_cast<std::uint64_t>(next - lowest) > span) {
                const bool endsPositive = negative == (years % 2 == 0);
                if (next < lowest || next > highest_[endsPositive ? 1 : 0]) break;
            }
            m = next;
            ++years;
            bb = entry.next;
            room -= rest * step;
            // One comparison for a new J (room at most 0 or above 2^48) and
            // a possible tie (room 2^48, f = 0).
            if (static_cast<std::uint64_t>(room - 1) >= static_cast<std::uint64_t>(kOneJ - 1)) {
                if (room != kOneJ) {
                    enterRow();
                    if (tie(room, bb, r)) break;
                    inRow = 0;
                    cycleYears = -1;
                    rowStart = true;
                    continue;
                }
                if (tie(room, bb, r)) break;
            }
            if (++inRow < kYearsBeforeCycle) continue;
            if (cycleYears < 0) {
                cycleYears = years;
                cycleM = m;
                cycleBb = bb;
                smallestStep = largestStep = step;
                continue;
            }
            smallestStep = std::min(smallestStep, step);
            largestStep = std::max(largestStep, step);
            if (bb != cycleBb) continue;
            // Round once: P years that moved m by D units.
            const std::int64_t P = years - cycleYears, D = m - cycleM;
            if (D == 0) {
                if (P % 2 == 0) {
                    outcome.cycle = true;
                    break;
                }
                continue;
            }
            const std::int64_t repeats = cycleRepeats(m, room, P, D, smallestStep, largestStep, most - years);
            m += repeats * D;
            room -= repeats * rest_ * D;
            years += repeats * P;
            cycleYears = years;
            cycleM = m;
        }
        units = m;
        if (years % 2 != 0) negative = !negative;
        outcome.years = years;
        return outcome;
    }

private:
    static constexpr std::int64_t kOneJ = std::int64_t{1} << 48;

    static constexpr std::pair<int, int> kSteps = StepRange<M>();
    // ceil(2^32 / p) for the periods p: k / p = k ceil(2^32 / p) / 2^32
    // rounded down for every k below 2^28.
    static constexpr auto kReciprocals = [] {
        std::array<std::uint64_t, Path::kLongest + 1> reciprocals{};
        for (std::uint64_t p = 1; p <= Path::kLongest; ++p) reciprocals[p] = ((std::uint64_t{1} << 32) + p - 1) / p;
        return reciprocals;
    }();

    // What the rows of one L share: how many years a room lasts at the
    // least and at the most, where every step has the sign of rest (`oneWay`).
    // A step's size lies from |2 M L + s| for one end of the table's s to
    // the other's, and the room shrinks by |rest| times it a year: room R
    // lasts at least R fewest / 2^64 years rounded down, and less than
    // R most / 2^64 + 1 (a multiplication where a division would be slow).
    struct Reach {
        bool oneWay = false;
        std::uint64_t fewest = 0, most = 0;
    };
    Reach reachOf(std::int64_t base) const {
        const Int rest = rest_ < 0 ? -rest_ : rest_;
        const Int smallest = rest_ > 0 ? base + kSteps.first : -(base + kSteps.second);
        const Int largest = rest_ > 0 ? base + kSteps.second : -(base + kSteps.first);
        // A year that uses a room of 4 or less is not worth a row's jump.
        if (smallest <= 0 || rest * smallest <= 4) return {};
        return {true, static_cast<std::uint64_t>((kOne << 64) / (rest * largest)),
                static_cast<std::uint64_t>((kOne << 64) / (rest * smallest) + 1)};
    }

    // The rest of the row in one go, where every step has the sign of rest:
    // rest m then moves on by rest step > 0 a year, and the row's last year
    // is the first after which `room` is used up (at most 0: the next J).
    // With U(n) = rest (n 2 M L + S(n)) the room the first n years use, a
    // sum of steps of one sign and so growing with n, that is the first n
    // with U(n) >= room. The reach bounds it: where it leaves a few years
    // open, those are looked at (a row of large steps: the bounds leave one
    // or two); else the round c of the cycle is found by one division and
    // the year within it by looking. Takes nothing (false) where a step may
    // have the other sign, the row lasts more than `most` years, or its end
    // lies beyond the bounds (m moves one way: its end decides).
    // Example: 1 at -200.0000001 %, the first year: rest 3518437, m = 2^52,
    // room 2^48 (f = 0), 2 M L = 4503584 and s = 16 from bb = 0, a year
    // uses 3518437 4503600 of the room, 2^48 lasts 17.8 years: the row's
    // 18 years take m to 2^52 + 81064800 units.
    bool acrossRow(const Paths<M>& paths, std::int64_t r, std::int64_t base, const Reach& reach, std::int64_t& m, int& bb, std::int64_t& room,
                   std::int64_t most, std::int64_t& years) const {
        if (!reach.oneWay) return false;
        const Path& path = paths.from(r, bb);
        const std::int64_t lead = path.lead(), period = path.period(), top = lead + period;
        if (period == 0) return false;
        const std::int64_t rest = rest_, perYear = base + paths.low(r);
        const std::int64_t roundExcess = path.excess[top] - path.excess[lead];
        // n (2 M L + low) + the excess of the first n years, the division by
        // the period as a multiplication (exact below 2^28).
        const auto moved = [&](std::int64_t n) -> std::int64_t {
            if (n <= top) return n * perYear + path.excess[n];
            const std::int64_t k = n - lead, c = static_cast<std::int64_t>((static_cast<std::uint64_t>(k) * kReciprocals[period]) >> 32);
            return n * perYear + path.excess[lead + k - c * period] + c * roundExcess;
        };
        const auto left = static_cast<Wide>(room);
        const auto fewest = std::max<std::int64_t>(1, static_cast<std::int64_t>((left * reach.fewest) >> 64));
        const auto atMost = static_cast<std::int64_t>((left * reach.most) >> 64) + 1;
        std::int64_t n = fewest, total = 0;
        if (atMost - fewest <= 4 && atMost < (std::int64_t{1} << 27)) {
            while (rest * (total = moved(n)) < room) ++n;
        } else {
            const auto used = [&](std::int64_t n) { return rest * (n * perYear + path.excess[n]); };
            if (used(top) >= room) {
                n = 1;
                while (used(n) < room) ++n;
                total = n * perYear + path.excess[n];
            } else {
                const std::int64_t perRound = rest * (period * perYear + roundExcess);
                // The first round whose last year reaches the room.
                const std::int64_t c = (room - used(top - 1) + perRound - 1) / perRound;
                std::int64_t j = 0;
                while (used(lead + j) + c * perRound < room) ++j;
                n = lead + c * period + j;
                total = n * perYear + path.excess[lead + j] + c * roundExcess;
            }
        }
        if (n > most) return false;
        const std::int64_t end = m + total;
        if (rest > 0 ? end > highestEither_ : end < lowest_ || m > highestEither_) return false;
        m = end;
        bb = static_cast<int>((bb + total) & (M - 1));
        room -= rest * total;
        years += n;
        return true;
    }

    // Whether the next year's product is a tie: f = 0 and 25 bb + J + M/2 a
    // multiple of M (J = r mod M).
    static bool tie(std::int64_t room, int bb, std::int64_t r) { return room == kOneJ && (25 * bb + r + M / 2) % M == 0; }

    // How often the cycle just gone round (P years, D units, its steps from
    // smallest to largest) repeats from m with J as it is. Every step has
    // the sign of rest: m moves one way, and rest m up, by rest D a round,
    // within `room`. The repeats stop short of the next J and of the bounds
    // on m; at most `years` years.
    std::int64_t cycleRepeats(std::int64_t m, std::int64_t room, std::int64_t P, std::int64_t D, std::int64_t smallestStep,
                              std::int64_t largestStep, std::int64_t years) const {
        std::int64_t mRoom = 0;
        if (rest_ > 0) {
            if (smallestStep <= 0) return 0;
            mRoom = highestEither_ - m;
        } else {
            if (largestStep >= 0 || m > highestEither_) return 0;
            mRoom = m - lowest_;
        }
        if (mRoom < 0) return 0;
        const Int drifts = Int{rest_} * D;  // below 2^48 where it fits in the room at all
        if (drifts >= room) return 0;
        const std::int64_t byRoom = (room - 1) / static_cast<std::int64_t>(drifts);
        const std::int64_t byM = mRoom / (D < 0 ? -D : D);
        return std::min({byRoom, byM, years / P});
    }

    const std::int64_t rest_;
    const std::int64_t lowest_;
    const std::int64_t highest_[2];
    const std::int64_t highestEither_;  // after a year of either sign
};

// The drift at one rate: its constants, and the years from a capital.
class Rate {
public:
    explicit Rate(const Factor& q)
        : rest_(static_cast<std::int64_t>(q.rest)),
          firstUpper_(static_cast<std::int64_t>(((kOne << 105) + q.significand - 1) / q.significand)),
          quotientLow_(static_cast<std::int64_t>(((Int{25} << 100) + (kOne << 52) + q.significand - 1) / q.significand)) {}

    // Up to `most` years from `capital`, which moves with them, within the
    // limits (and no magnitude above `productBound` at a year's start).
    // None where the capital lies outside what the table covers: a
    // denormal binade, below the magnitudes whose quotient reaches 2^53
    // units, or a year the limits stop.
    Outcome Years(double& capital, std::int64_t most, const TurningLimits& limits, double productBound) const {
        // A limit below 0 stops every positive capital, and negative ones too.
        if (!(limits.above >= 0)) return {};
        const double magnitude = std::fabs(capital);
        const Grid grid(magnitude);
        if (grid.lowest == 0 || !grid.holds(magnitude)) return {};
        std::int64_t m = grid.units(magnitude);
        // A year's start decides k: its product below 2^105 or not.
        const bool upper = m >= firstUpper_;
        const std::int64_t lowest = std::max({kUnitsEnd / 2, quotientLow_, upper ? firstUpper_ : 0});
        const std::int64_t highestStart = std::min({upper ? kUnitsEnd - 1 : firstUpper_ - 1, grid.unitsAtMost(limits.start),
                                                    grid.unitsAtMost(productBound)});
        if (m < lowest || m > highestStart) return {};
        const std::int64_t highestNegative = std::min(highestStart, grid.unitsAtMost(limits.end));
        const std::int64_t highestPositive = std::min(highestNegative, grid.unitsAtMost(limits.above));
        // Where a year of either sign would already stop, the loop takes it.
        if (highestPositive < lowest) return {};
        bool negative = capital < 0;
        const Outcome outcome = upper ? Walk<32>(rest_, lowest, highestNegative, highestPositive).Years(m, negative, most)
                                      : Walk<16>(rest_, lowest, highestNegative, highestPositive).Years(m, negative, most);
        capital = negative ? -grid.amount(m) : grid.amount(m);
        return outcome;
    }

private:
    const std::int64_t rest_;
    const std::int64_t firstUpper_;   // the smallest m whose product reaches 2^105
    const std::int64_t quotientLow_;  // the smallest m whose quotient surely reaches 2^53 units
};

}  // namespace drift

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
        double capital = capital_;
        std::int64_t years = years_;
        CycleSearch cycle = cycle_;
        Stop stop = Stop::Years;
        const double rate = rate_, above = limits_.above;
        while (years < last) {
            const double next = capital + capital * rate / 100.0;
            if (next > above) {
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
                if (years >= kWorthyJumpPerWork * work) {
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
