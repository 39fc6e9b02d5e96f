// SPDX-License-Identifier: GPL-3.0-or-later
#include "funktionen.h"

#include <cstdint>
#include <numbers>

namespace funktionen {

using numtext::Integer;
using numtext::Real;

double Grundflaeche(double a, double b) { return (Real(a) * Real(b)).value(); }

double Quadervolumen(double a, double b, double c) { return (Real(Grundflaeche(a, b)) * Real(c)).value(); }

double Kreisflaeche(double r) { return (Real(r) * Real(r) * Real(std::numbers::pi)).value(); }

double Zylindervolumen(double r, double h) { return (Real(Kreisflaeche(r)) * Real(h)).value(); }

double Umfang(double a, double b, double c) { return (Real(a) + Real(b) + Real(c)).value(); }

double HalbUmfang(double a, double b, double c) { return (Real(Umfang(a, b, c)) / Real(2.0)).value(); }

double Dreiecksflaeche(double a, double b, double c) {
    const Real s = HalbUmfang(a, b, c);
    return numtext::Sqrt(s * (s - a) * (s - b) * (s - c)).value();
}

// The loops' values modulo 2^32 are computed in unsigned arithmetic, where
// wrapping is defined, and read back as the signed pattern.

Integer Partialsumme(Integer n) {
    if (n <= 0) return 0;
    // n (n + 1) < 2^62: exact in 64 bits, and one of the factors is even.
    const std::uint64_t m = static_cast<std::uint64_t>(n);
    return static_cast<Integer>(static_cast<std::uint32_t>(m * (m + 1) / 2));
}

Integer Fakultaet(Integer n) {
    // 34! holds the factor 2 exactly 17 + 8 + 4 + 2 + 1 = 32 times, so from
    // there on every product is a multiple of 2^32.
    if (n >= 34) return 0;
    std::uint32_t f = 1;
    for (Integer i = 1; i <= n; ++i) f *= static_cast<std::uint32_t>(i);
    return static_cast<Integer>(f);
}

Integer Fibonacci(Integer n) {
    if (n <= 0) return 0;
    // After n steps c is F(n + 1) of the sequence F(0) = 0, F(1) = 1. Fast
    // doubling from the top bit of n + 1 down, with
    //   F(2k) = F(k) (2 F(k + 1) - F(k)),  F(2k + 1) = F(k)^2 + F(k + 1)^2,
    // which hold in the ring of integers modulo 2^32 as they do in Z.
    const std::uint32_t k = static_cast<std::uint32_t>(n) + 1;
    std::uint32_t f = 0, g = 1;  // F(j), F(j + 1) for the bits of k read so far
    for (int bit = 31; bit >= 0; --bit) {
        const std::uint32_t even = f * (2 * g - f);
        const std::uint32_t odd = f * f + g * g;
        if ((k >> bit) & 1u) {
            f = odd;
            g = even + odd;
        } else {
            f = even;
            g = odd;
        }
    }
    return static_cast<Integer>(f);
}

std::string_view AmpelEreignis(std::string_view farbe) {
    if (farbe == "rot") return "Halt";
    if (farbe == "gelb") return "Kreuzung räumen";
    if (farbe == "grün") return "Freie Fahrt";
    return "NIL";
}

}  // namespace funktionen
