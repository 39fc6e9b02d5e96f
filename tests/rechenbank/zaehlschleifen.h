// SPDX-License-Identifier: GPL-3.0-or-later
// The test bench's three counting loops as the exercise writes them, in the
// course's wrapping 32-bit integers: what the unit tests, the fuzz target
// and the benchmark hold Partialsumme, Fakultaet and Fibonacci against.
#pragma once

#include <cstdint>
#include <limits>

#include "numtext.h"

namespace funktionen {

// Integer addition and multiplication modulo 2^32, as the course's integers
// wrap.
//     WrapAdd(2147483647, 1) -> -2147483648    WrapMul(65536, 65536) -> 0
constexpr numtext::Integer WrapAdd(numtext::Integer a, numtext::Integer b) {
    return static_cast<numtext::Integer>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr numtext::Integer WrapMul(numtext::Integer a, numtext::Integer b) {
    return static_cast<numtext::Integer>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
static_assert(WrapAdd(std::numeric_limits<numtext::Integer>::max(), 1) == std::numeric_limits<numtext::Integer>::min());
static_assert(WrapMul(65536, 65536) == 0);
static_assert(WrapMul(std::numeric_limits<numtext::Integer>::min(), -1) == std::numeric_limits<numtext::Integer>::min());
static_assert(WrapMul(479001600, 13) == 1932053504);  // 13! wrapped

// For i := 1 to n: s := s + i; f := f * i; c := a + b; a := b; b := c,
// run on from where the loops stopped, so that one pass reaches every n it
// is asked for.
//     Zaehlschleifen loops;  loops.runTo(5);
//     loops.partialsumme() -> 15, loops.fakultaet() -> 120, loops.fibonacci() -> 8
class Zaehlschleifen {
public:
    void runTo(numtext::Integer n) {
        while (i_ < n) {
            ++i_;
            s_ = WrapAdd(s_, i_);
            f_ = WrapMul(f_, i_);
            c_ = WrapAdd(a_, b_);
            a_ = b_;
            b_ = c_;
        }
    }
    numtext::Integer n() const { return i_; }
    numtext::Integer partialsumme() const { return s_; }
    numtext::Integer fakultaet() const { return f_; }
    numtext::Integer fibonacci() const { return c_; }

private:
    numtext::Integer i_ = 0, s_ = 0, f_ = 1, a_ = 0, b_ = 1, c_ = 0;
};

}  // namespace funktionen
