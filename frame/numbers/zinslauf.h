// SPDX-License-Identifier: GPL-3.0-or-later
// The interest year of the course's loops, what the cores of renditor and
// zinstabelle share to follow it, and a capital growing at a positive rate,
// year after year, as those loops compute it:
//
//     z := K * p / 100;  K := K + z        (each operation rounded to double)
//
// Run after run of years in one go, exactly as the loop would go through
// them one by one. With a small rate the interest is a small number of
// units of the capital's last place, and that number stays the same for
// long runs of years: the capital walks through its binade in equal steps.
// Grow takes each such run in one jump; it finds the run's end by asking the
// rounded interest itself (a monotone function of the capital), so the
// result is the loop's to the last bit, never an estimate. A click can thus
// follow hundreds of millions of years at once.
//
// Worked example: 2^52 at 3e-14 %. The interest of 2^52 is 1.35 units of
// its last place (1), rounded to 1: every year adds exactly 1 until the
// interest reaches 1.5 units at 5e15, about 5e14 years later; one jump
// takes them all. Then every year adds 2, and so on.
//
//     zinslauf::Limits limits{.years = 4'000'000'000, .end = 2 * K0};
//     zinslauf::Run run = zinslauf::Grow(K0, p, limits, progress);
//     // run.years years done, run.capital after them. Stop::Limit: the
//     // next year ends above 2 K0 (or fails); the caller takes it itself.
//
// A negative capital at a positive rate follows the same years with the
// sign turned (rounding treats both signs alike); the limits then hold for
// its magnitude.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

#include "numtext.h"
#include "progress.h"

namespace zinslauf {

// One year of the loop, z := K p / 100; K := K + z, each operation checked
// as numtext::Real checks it: K p, the division and K + z in this order,
// the first that leaves the doubles throwing its ArithmeticError.
//     CheckedYear(1000, 10)    ->  {.interest = 100, .capital = 1100}
//     CheckedYear(1e300, 1e10) ->  ArithmeticError kOverflow (K p)
struct Year {
    double interest, capital;
};
Year CheckedYear(double capital, double rate);

// The same year on plain doubles, where no operation can leave them or the
// caller looks at the result itself.
inline double InterestOf(double capital, double rate) { return capital * rate / 100.0; }
inline double UncheckedYear(double capital, double rate) { return capital + InterestOf(capital, rate); }

// Brent's search for a cycle in a sequence whose every value follows from
// the one before alone: each value is compared with the one remembered
// last, and the value after 1, 2, 4, 8, ... more steps is remembered in
// turn, so a sequence that comes back to an earlier value is noticed
// within its tail and a few turns of the cycle. `start` is the value the
// sequence starts from, or one that does not occur in it.
//     CycleSearch cycle(4);  cycle.Repeats(2) -> false  (2 remembered)
//                            cycle.Repeats(1) -> false
//                            cycle.Repeats(2) -> true   (2, 1, 2, 1, ... for ever)
class CycleSearch {
public:
    explicit CycleSearch(double start = 0) : remembered_(start) {}

    // Whether `next`, the sequence's next value, is the one remembered.
    bool Repeats(double next) {
        if (next == remembered_) return true;
        if (++length_ == power_) {
            remembered_ = next;
            power_ *= 2;
            length_ = 0;
        }
        return false;
    }

private:
    double remembered_;
    std::int64_t power_ = 1, length_ = 0;
};

// Unsigned 128-bit integers, for exact products of 64-bit amounts.
__extension__ typedef unsigned __int128 Wide;

// The number of bits of `value` without its leading zeros.
//     BitLength(0) -> 0    BitLength(5) -> 3    BitLength(Wide{1} << 100) -> 101
constexpr int BitLength(Wide value) {
    const auto high = static_cast<std::uint64_t>(value >> 64), low = static_cast<std::uint64_t>(value);
    return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(low);
}

inline constexpr double kNoLimit = std::numeric_limits<double>::infinity();

// Where a run stops at the latest. The years taken are those the loop would
// go through without trouble: none of them starts with a magnitude above
// `start` or ends with one above `end`, and none leaves the doubles.
struct Limits {
    std::int64_t years = 0;  // at most this many years, any number up to 2^62
    double start = kNoLimit;
    double end = kNoLimit;
};

enum class Stop {
    Years,  // `years` years are done
    Limit,  // the next year would start above `start`, end above `end`, or
            // leave the doubles (K * p or K + z): it is not taken; the
            // caller does it with its own checked operations
    Still,  // the next year leaves the capital as it is, and so does every
            // year after it
};

struct Run {
    double capital = 0;     // after the years done
    std::int64_t years = 0;  // years done
    Stop stop = Stop::Years;
};

// What the progress hears: years done so far plus `done`, of `total`.
struct Report {
    std::int64_t done = 0;
    std::int64_t total = 0;
};

// The years from `capital` (finite) at `rate` (> 0, in percent) up to the
// first stop. Calls `progress` every few thousand years or runs (a few
// milliseconds at most); a progress::Cancelled it throws passes through.
Run Grow(double capital, double rate, const Limits& limits, progress::Progress& progress, Report report = {});

// Rounding among the smallest doubles without denormal arithmetic (a
// product or quotient with a denormal operand or result costs about fifty
// normal ones on the processors this runs on; a sum or comparison costs
// nothing extra). Amounts are whole numbers of the smallest step 2^-1074,
// at or above 0 and below 2^63 steps (2^-1011); each function gives what
// the double operation gives, rounded to nearest, ties to even.
namespace finest {

inline constexpr double kStep = 0x1p-1074;

// The amount as a double, and a double (a whole number of steps) as steps.
double Amount(std::uint64_t steps);
std::uint64_t Steps(double amount);
// The double nearest to a whole number of steps.
std::uint64_t Nearest(std::uint64_t steps);
// steps * factor (factor > 0 finite; the product below 2^63 steps); a
// factor used often is split into its bits once.
struct Split {
    explicit Split(double factor);
    std::uint64_t significand = 0;
    int exponent = 0;  // factor = significand 2^exponent
};
std::uint64_t Times(std::uint64_t steps, Split factor);
std::uint64_t Times(std::uint64_t steps, double factor);
// steps / divisor (divisor > 0).
std::uint64_t Over(std::uint64_t steps, std::uint32_t divisor);

}  // namespace finest

// The last x from `first` to `last` for which `holds` is true, where `holds`
// is true at `first` and, once false, stays false: found by galloping from
// `guess` (within first..last) and bisecting, so it costs about
// 2 log2 |answer - guess| calls.
//     LastWhere<int>(0, 100, 3, [](int x) { return x * x <= 50; })   ->  7
//     LastWhere<int>(0, 100, 90, [](int x) { return x <= 100; })      ->  100
template <typename Int, typename Holds>
Int LastWhere(Int first, Int last, Int guess, const Holds& holds) {
    Int holding = first, failing = last + 1;  // past `last` counts as failing
    if (holds(guess)) {
        holding = guess;
        for (Int stride = 1; holding < last; stride *= 2) {
            const Int probe = holding + std::min(stride, last - holding);
            if (!holds(probe)) {
                failing = probe;
                break;
            }
            holding = probe;
        }
    } else {
        failing = guess;
        for (Int stride = 1;; stride *= 2) {
            const Int probe = failing - std::min(stride, failing - first);
            if (holds(probe)) {
                holding = probe;
                break;
            }
            failing = probe;
        }
    }
    while (failing - holding > 1) {
        const Int middle = holding + (failing - holding) / 2;
        (holds(middle) ? holding : failing) = middle;
    }
    return holding;
}

}  // namespace zinslauf
