// SPDX-License-Identifier: GPL-3.0-or-later
// Rounding among the smallest doubles without denormal arithmetic (a
// product or quotient with a denormal operand or result costs about fifty
// normal ones on the processors this runs on; a sum or comparison costs
// nothing extra). Amounts are whole numbers of the smallest step 2^-1074,
// at or above 0 and below 2^63 steps (2^-1011); each function gives what
// the double operation gives, rounded to nearest, ties to even.
//
//     Steps(0x1p-1074)              ->  1
//     Amount(Times(Steps(3e-310), 2.5)) == 3e-310 * 2.5   (without a denormal product)
#pragma once

#include <cstdint>

namespace compound {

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

}  // namespace compound
