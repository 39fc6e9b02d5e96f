// SPDX-License-Identifier: GPL-3.0-or-later
#include "finest.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <type_traits>

#include "wide.h"

namespace compound {

namespace finest {
namespace {

// The double nearest to value / 2^shift steps, in steps (below 2^64).
std::uint64_t nearest(Wide value, int shift) {
    // The doubles from 2^(52+k) steps on lie 2^k steps apart.
    const int spacing = std::max(0, BitLength(value) - shift - 53);
    const int dropped = shift + spacing;
    if (dropped == 0) return static_cast<std::uint64_t>(value);
    Wide kept = value >> dropped;
    const Wide rest = value & ((Wide{1} << dropped) - 1), half = Wide{1} << (dropped - 1);
    if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
    return static_cast<std::uint64_t>(kept << spacing);
}

}  // namespace

double Amount(std::uint64_t steps) {
    constexpr std::uint64_t kNormal = std::uint64_t{1} << 52;
    if (steps < kNormal) return std::bit_cast<double>(steps);  // a denormal's bits are its steps
    const int top = 63 - std::countl_zero(steps);
    const std::uint64_t significand = steps >> (top - 52);
    return std::bit_cast<double>((static_cast<std::uint64_t>(top - 51) << 52) | (significand - kNormal));
}

std::uint64_t Steps(double amount) {
    const auto bits = std::bit_cast<std::uint64_t>(amount);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0) return bits;
    const std::uint64_t significand = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    return significand << (biased - 1);
}

std::uint64_t Nearest(std::uint64_t steps) { return nearest(steps, 0); }

Split::Split(double factor) {
    const double fraction = std::frexp(factor, &exponent);
    significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
}

std::uint64_t Times(std::uint64_t steps, Split factor) {
    const Wide product = Wide{steps} * factor.significand;
    if (factor.exponent >= 0) return nearest(product << factor.exponent, 0);
    // Below half a step (the product has fewer than 118 bits): nothing.
    if (-factor.exponent > 117) return 0;
    return nearest(product, -factor.exponent);
}

std::uint64_t Times(std::uint64_t steps, double factor) { return Times(steps, Split(factor)); }

namespace {

template <typename Divisor>
std::uint64_t over(std::uint64_t steps, Divisor divisor) {
    // The quotient's whole steps, then 8 bits of its fraction and one for
    // "more than that": enough to round to a spacing of one step or more.
    const std::uint64_t whole = steps / divisor, rest = steps % divisor;
    const std::uint64_t eighths = (rest << 8) / divisor;
    const bool inexact = (rest << 8) % divisor != 0;
    return nearest((Wide{whole} << 9) | (eighths << 1) | static_cast<unsigned>(inexact), 9);
}

}  // namespace

std::uint64_t Over(std::uint64_t steps, std::uint32_t divisor) {
    // The interest's divisor as a constant: multiplications instead of divisions.
    if (divisor == 100) return over(steps, std::integral_constant<std::uint64_t, 100>{});
    return over(steps, std::uint64_t{divisor});
}

}  // namespace finest

}  // namespace compound
