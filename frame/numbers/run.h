// SPDX-License-Identifier: GPL-3.0-or-later
// A run of years of the interest loop taken in one go: where it stops at
// the latest, why it stopped, and what it tells the progress on the way.
#pragma once

#include <cstdint>
#include <limits>

namespace compound {

inline constexpr double kNoLimit = std::numeric_limits<double>::infinity();

// Where a run stops at the latest. The years taken are those the loop would
// go through without trouble: none of them starts with a magnitude above
// `start` or ends with one above `end`, and none leaves the doubles.
struct Limits {
    std::int64_t years = 0;  // at most this many years, any number up to 2^62
    double start = kNoLimit;
    double end = kNoLimit;
};

// Where a run of a sign-turning capital stops at the latest: the years it
// takes are those the loop goes through without trouble, none of them
// starting with a magnitude above `start`, ending with one above `end` or
// with a positive capital above `above`, and none leaving the doubles.
struct TurningLimits {
    std::int64_t years = 0;  // at most this many years, any number up to 2^62
    double start = kNoLimit;
    double end = kNoLimit;
    double above = kNoLimit;
};

enum class Stop {
    Years,  // `years` years are done
    Limit,  // the next year would start above `start`, end above `end`, or
            // leave the doubles (K * p or K + z): it is not taken; the
            // caller does it with its own checked operations
    Still,  // the next year leaves the capital as it is, and so does every
            // year after it
    Cycle,  // the capital has come back to one it had before: the years
            // since then repeat for ever, and none of them stops the run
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

}  // namespace compound
