// SPDX-License-Identifier: GPL-3.0-or-later
#include "drift.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "wide.h"

namespace compound::drift {
namespace {

using turning::Grid;
using turning::Int;
using turning::kOne;
using turning::kUnitsEnd;

// Years in one row before a cycle is looked for: the bb are in their cycle
// by then (its lead-in is at most 13 years).
constexpr int kYearsBeforeCycle = 32;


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

}  // namespace

Rate::Rate(const Factor& q)
    : rest_(static_cast<std::int64_t>(q.rest)),
      firstUpper_(static_cast<std::int64_t>(((kOne << 105) + q.significand - 1) / q.significand)),
      quotientLow_(static_cast<std::int64_t>(((Int{25} << 100) + (kOne << 52) + q.significand - 1) / q.significand)) {}

Outcome Rate::Years(double& capital, std::int64_t most, const TurningLimits& limits, double productBound) const {
    // A limit below 0 stops every positive capital, and negative ones too.
    if (!(limits.above >= 0)) return {};
    const double magnitude = std::fabs(capital);
    const Grid grid(magnitude);
    if (!grid.holds(magnitude)) return {};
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

}  // namespace compound::drift
