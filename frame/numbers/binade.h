// SPDX-License-Identifier: GPL-3.0-or-later
// The capitals from 2^(e-1) up to 2^e, all whole multiples of one unit, the
// spacing of the doubles there. The denormals and the smallest normal
// binade share the unit 2^-1074 and are taken as one. Amounts are turned
// into units and back through their bits: no operation on a denormal unit.
//     Binade(1.5).units(1.5)     ->  3 2^51   (unit 2^-52, end 2)
//     Binade(3e-310).finest()    ->  true     (unit 2^-1074, end 2^-1021)
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "finest.h"

namespace compound::growing {

struct Binade {
    int exponent = 0, unitExponent = 0;
    double end = 0;  // the first capital past the binade; infinite for the top one
    static constexpr std::int64_t kUnitsEnd = std::int64_t{1} << 53;

    explicit Binade(double capital) {
        std::frexp(capital, &exponent);
        exponent = std::max(exponent, -1021);
        unitExponent = exponent - 53;
        end = std::ldexp(1.0, exponent);
    }

    bool finest() const { return unitExponent == -1074; }

    // amount / unit, rounded down, for 0 <= amount < end.
    std::int64_t units(double amount) const {
        const auto bits = std::bit_cast<std::uint64_t>(amount);
        const int biased = static_cast<int>(bits >> 52);
        std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
        int shift = -1074 - unitExponent;  // amount = significand 2^(shift) units
        if (biased != 0) {
            significand |= std::uint64_t{1} << 52;
            shift += biased - 1;
        }
        if (shift >= 0) return static_cast<std::int64_t>(significand << shift);
        return shift > -64 ? static_cast<std::int64_t>(significand >> -shift) : 0;
    }

    // units < 2^53, and at least 2^52 outside the finest binade.
    double amount(std::int64_t units) const {
        if (finest()) return finest::Amount(static_cast<std::uint64_t>(units));
        // A capital of the binade: units from 2^52 to 2^53 are its significand.
        constexpr std::uint64_t kHidden = std::uint64_t{1} << 52;
        return std::bit_cast<double>((static_cast<std::uint64_t>(unitExponent + 1075) << 52) |
                                     (static_cast<std::uint64_t>(units) - kHidden));
    }

    // The largest capital in units at or below limit >= 0; kUnitsEnd where
    // the limit lies beyond the binade.
    std::int64_t unitsAtMost(double limit) const { return limit < end ? units(limit) : kUnitsEnd; }
};

}  // namespace compound::growing
