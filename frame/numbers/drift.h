// SPDX-License-Identifier: GPL-3.0-or-later
// The years of a sign-turning capital (turning.h) just below and just above
// -200 %, where q = 200 + rest 2^-45 with a small `rest`: the drift of a
// normal magnitude, from a table, row by row, without a double operation.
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
#pragma once

#include <cstdint>

#include "magnitude.h"
#include "run.h"

namespace compound::drift {

using turning::Factor;

// The rests the table takes. J moves by about rest^2 2^-42 / 25 a year at
// m = 2^53, by 0.64 at the largest; where it moves more, the years of a
// new J cost more than the loop's (1 at -200.0000004 %, rest 2^23.7, is
// slower than the loop).
constexpr std::int64_t kLargestRest = std::int64_t{1} << 23;

inline bool Applies(const Factor& q) { return q.exponent == -45 && q.rest >= -kLargestRest && q.rest <= kLargestRest; }

// The years from a capital in its binade, as described above.
struct Outcome {
    std::int64_t years = 0;
    bool cycle = false;  // the capital came back to one it had
};

// The drift at one rate: its constants, and the years from a capital.
class Rate {
public:
    explicit Rate(const Factor& q);

    // Up to `most` years from `capital`, which moves with them, within the
    // limits (and no magnitude above `productBound` at a year's start).
    // None where the capital lies outside what the table covers: a
    // denormal magnitude (the smallest normal binade, which shares their
    // unit, is covered), below the magnitudes whose quotient reaches 2^53
    // units, or a year the limits stop.
    Outcome Years(double& capital, std::int64_t most, const TurningLimits& limits, double productBound) const;

private:
    const std::int64_t rest_;
    const std::int64_t firstUpper_;   // the smallest m whose product reaches 2^105
    const std::int64_t quotientLow_;  // the smallest m whose quotient surely reaches 2^53 units
};

}  // namespace compound::drift
