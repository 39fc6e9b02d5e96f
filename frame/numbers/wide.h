// SPDX-License-Identifier: GPL-3.0-or-later
// Unsigned 128-bit integers, for exact products of 64-bit amounts, and
// their length in bits.
#pragma once

#include <bit>
#include <cstdint>

namespace compound {

// Unsigned 128-bit integers, for exact products of 64-bit amounts.
__extension__ typedef unsigned __int128 Wide;

// The number of bits of `value` without its leading zeros.
//     BitLength(0) -> 0    BitLength(5) -> 3    BitLength(Wide{1} << 100) -> 101
constexpr int BitLength(Wide value) {
    const auto high = static_cast<std::uint64_t>(value >> 64), low = static_cast<std::uint64_t>(value);
    return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(low);
}
}  // namespace compound
