// SPDX-License-Identifier: GPL-3.0-or-later
// The integers the years of a sign-turning capital (turning.h) are worked
// out in: a magnitude as a whole number of units of its binade, and the
// factor q = -p as a whole number of units of its own, split into 200 and
// the rest. Every double operation of a year is then an operation on these
// integers with one rounding, which the integers make exact.
//     Grid(1.5).units(1.5)    ->  3 2^51   (units of 2^-52)
//     Factor(200.5).rest      ->  2^44     (200.5 = 7054466603810816 2^-45)
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace compound::turning {

__extension__ typedef __int128 Int;

constexpr Int kOne = 1;
// Amounts of a binade are m 2^unitExponent with m below 2^53.
constexpr std::int64_t kUnitsEnd = std::int64_t{1} << 53;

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

}  // namespace compound::turning
