// SPDX-License-Identifier: GPL-3.0-or-later
// The test bench's functions: geometry on checked reals in the order the
// exercise writes it, the counting loops' wrapped values for every n, and
// the traffic-light words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "failuremessage.h"
#include "funktionen.h"
#include "zaehlschleifen.h"

using namespace funktionen;
using numtext::Integer;

namespace {

// The call is held unrun in `compute`, so a table of cases can be built first and each function
// runs inside the checking loop, where `what` names the case that failed.
struct Geometry {
    const char* what;
    std::function<double()> compute;
    double expected;
};

// The rows that come out as plain numbers can be checked by hand. Sides 3 4 5 have half perimeter
// 6, and the root of 6 * 3 * 2 * 1 = 36 is 6. With -3 4 5 the half perimeter is 3 and the product
// 3 * 6 * -1 * -2 is 36 again; with all three negative four minus signs cancel. So negative sides
// are no failure in themselves, only a negative product is.
TEST(Geometrie, ValuesInTheOrderWritten) {
    const double pi = std::numbers::pi;
    // Where the operands are grouped differently the last bit differs; the
    // hex values are the left-to-right results.
    const Geometry cases[] = {
        {"Grundflaeche 2 3", [] { return Grundflaeche(2, 3); }, 6},
        {"Quadervolumen 2 3 4", [] { return Quadervolumen(2, 3, 4); }, 24},
        {"Quadervolumen -2 3 4", [] { return Quadervolumen(-2, 3, 4); }, -24},
        {"Quadervolumen (0.1 * 0.2) * 0.3", [] { return Quadervolumen(0.1, 0.2, 0.3); }, 0x1.89374bc6a7efbp-8},
        {"Kreisflaeche 1 is pi", [] { return Kreisflaeche(1); }, pi},
        {"Kreisflaeche -2", [] { return Kreisflaeche(-2); }, 4 * pi},
        {"Kreisflaeche (0.7 * 0.7) * pi", [] { return Kreisflaeche(0.7); }, 0x1.8a14d57b373dep+0},
        {"Kreisflaeche (3.3 * 3.3) * pi", [] { return Kreisflaeche(3.3); }, 0x1.11b20fb1d1f54p+5},
        {"Zylindervolumen 1 2", [] { return Zylindervolumen(1, 2); }, 2 * pi},
        {"Zylindervolumen 1.7 3", [] { return Zylindervolumen(1.7, 3); }, 0x1.2288d43ec2323p+3 * 3},
        {"Umfang (0.1 + 0.2) + 0.3", [] { return Umfang(0.1, 0.2, 0.3); }, 0x1.3333333333334p-1},
        {"HalbUmfang 3 4 5", [] { return HalbUmfang(3, 4, 5); }, 6},
        {"HalbUmfang of an odd sum", [] { return HalbUmfang(1, 1, 1); }, 1.5},
        {"Dreiecksflaeche 3 4 5", [] { return Dreiecksflaeche(3, 4, 5); }, 6},
        {"Dreiecksflaeche 2 2 2", [] { return Dreiecksflaeche(2, 2, 2); }, std::sqrt(3.0)},
        {"Dreiecksflaeche degenerate 1 2 3", [] { return Dreiecksflaeche(1, 2, 3); }, 0},
        {"Dreiecksflaeche of zeros", [] { return Dreiecksflaeche(0, 0, 0); }, 0},
        {"Dreiecksflaeche 1.1 1.3 1.7", [] { return Dreiecksflaeche(1.1, 1.3, 1.7); }, 0x1.6e13e839beadbp-1},
        {"Dreiecksflaeche 0.7 2.9 3.1", [] { return Dreiecksflaeche(0.7, 2.9, 3.1); }, 0x1.ffac014d5d99ap-1},
        {"Dreiecksflaeche 1.3 1.1 0.2, nearly flat", [] { return Dreiecksflaeche(1.3, 1.1, 0.2); }, 0x1.11cff3e4f187fp-27},
        {"Dreiecksflaeche with negative sides", [] { return Dreiecksflaeche(-3, -4, -5); }, 6},
        {"Dreiecksflaeche with one negative side", [] { return Dreiecksflaeche(-3, 4, 5); }, 6},
        {"underflow to zero is no failure", [] { return Quadervolumen(1e-200, 1e-200, 1); }, 0},
    };
    // The comparison is exact, with no tolerance, because a regrouped product may be off by just
    // one last bit. A change that only reorders factors or terms therefore fails here.
    for (const Geometry& c : cases) EXPECT_EQ(c.compute(), c.expected) << c.what;
}

// Each step of a computation has to be checked, not just its end. 1e308 + 1e308 - 1e308 would fit
// as a whole, but the first sum is already beyond the doubles. Where two failures are possible the
// earlier one counts: for 1e200 1e200 3e200 the product overflows at 2.5e200 * 1.5e200, before the
// negative factor is reached.
TEST(Geometrie, FailuresOfTheRealArithmetic) {
    // Sides 1 1 3 give the product 2.5 * 1.5 * 1.5 * -0.5, which is negative and has no real root.
    // For the circle, 1e154 squared is 1e308 and still fits, so only the factor pi takes it past
    // the largest double, about 1.8e308; 1e155 fails at the square.
    const struct {
        const char* what;
        std::function<double()> compute;
        const char* message;
    } cases[] = {
        {"one side longer than the others together", [] { return Dreiecksflaeche(1, 1, 3); }, numtext::kInvalidOperation},
        {"first side too long", [] { return Dreiecksflaeche(10, 2, 3); }, numtext::kInvalidOperation},
        {"a slightly impossible triangle", [] { return Dreiecksflaeche(1, 2, 3.0000001); }, numtext::kInvalidOperation},
        {"Grundflaeche beyond the doubles", [] { return Grundflaeche(1e200, 1e200); }, numtext::kOverflow},
        {"Quadervolumen overflowing in the last factor", [] { return Quadervolumen(1e150, 1e150, 1e10); }, numtext::kOverflow},
        {"Kreisflaeche: r * r overflows", [] { return Kreisflaeche(1e155); }, numtext::kOverflow},
        {"Kreisflaeche: only the factor pi overflows", [] { return Kreisflaeche(1e154); }, numtext::kOverflow},
        {"Zylindervolumen: the height overflows", [] { return Zylindervolumen(1e100, 1e200); }, numtext::kOverflow},
        {"Umfang beyond the doubles", [] { return Umfang(1e308, 1e308, -1e308); }, numtext::kOverflow},
        {"Heron's product overflows before any root", [] { return Dreiecksflaeche(1e200, 1e200, 1e200); }, numtext::kOverflow},
        {"huge impossible sides overflow first", [] { return Dreiecksflaeche(1e200, 1e200, 3e200); }, numtext::kOverflow},
    };
    for (const auto& c : cases) EXPECT_EQ(testsupport::FailureMessage(c.compute), c.message) << c.what;
}

// One row of expected results. The values are filled in by position, so the order of the members
// is the order of the table's columns.
struct Counted {
    Integer n, partialsumme, fakultaet, fibonacci;
};

// Results wrap modulo 2^32 into the signed range. 13! is 6227020800, less 4294967296 gives
// 1932053504. 33! contains 31 factors of two, which leaves just the sign bit, and 34! contains 32,
// so it and the larger ones here are 0. The Fibonacci column runs 1, 2, 3, 5, 8 from n = 1. For n
// of 0 and below the values are those of loops that never run: 0, 1 and 0.
TEST(Zaehlfunktionen, TableOfValues) {
    const Counted cases[] = {
        {std::numeric_limits<Integer>::min(), 0, 1, 0},
        {-65536, 0, 1, 0},
        {-3, 0, 1, 0},
        {-1, 0, 1, 0},
        {0, 0, 1, 0},
        {1, 1, 1, 1},
        {2, 3, 2, 2},
        {5, 15, 120, 8},
        {10, 55, 3628800, 89},
        {12, 78, 479001600, 233},
        {13, 91, 1932053504, 377},
        {20, 210, -2102132736, 10946},
        {33, 561, -2147483648, 5702887},
        {34, 595, 0, 9227465},
        {45, 1035, 0, 1836311903},
        {46, 1081, 0, -1323752223},
        {65535, 2147450880, 0, 832827963},
        {65536, -2147450880, 0, -370738915},
        {2147483647, -1073741824, 0, 2140540357},
    };
    for (const Counted& c : cases) {
        EXPECT_EQ(Partialsumme(c.n), c.partialsumme) << c.n;
        EXPECT_EQ(Fakultaet(c.n), c.fakultaet) << c.n;
        EXPECT_EQ(Fibonacci(c.n), c.fibonacci) << c.n;
    }
}

// Takes n from the loops themselves, so both sides are compared for the same count. A failed
// ASSERT leaves only this function; the calling test goes on with its next n.
void expectLoopValues(const Zaehlschleifen& loops) {
    const Integer n = loops.n();
    ASSERT_EQ(Partialsumme(n), loops.partialsumme()) << n;
    ASSERT_EQ(Fakultaet(n), loops.fakultaet()) << n;
    ASSERT_EQ(Fibonacci(n), loops.fibonacci()) << n;
}

// Checks the functions against values counted up step by step, so a shortcut in them may not
// differ from the plain loop even after wrapping. n of 0 and below is left to the table above.
TEST(Zaehlfunktionen, AgreeWithTheLoopsForEveryN) {
    // Every n up to past the first wrap of the partial sum's n (n + 1) / 2
    // beyond 2^32 (at 92682), then samples up to the largest integer: the
    // bits of n near powers of two, and random ones.
    std::vector<Integer> samples = {131071, 131072, 1 << 20, 1000000, 16777215, 16777216, 1 << 30,
                                    2000000000, 2147418112, 2147483645, 2147483646, 2147483647};
    // The fixed seed makes the samples repeat from run to run, so a failing n can be met again.
    std::mt19937 random(20240605);
    // The range starts just past the last n of the exhaustive loop, so no draw is spent on a value
    // already compared.
    std::uniform_int_distribution<Integer> anywhere(200001, std::numeric_limits<Integer>::max());
    for (int k = 0; k < 40; ++k) samples.push_back(anywhere(random));
    // Sorting mixes the forty draws in among the fixed samples, so that n does not fall from one
    // sample to the next.
    std::sort(samples.begin(), samples.end());

    // One object serves both loops below and keeps its state between the calls of `runTo`.
    Zaehlschleifen loops;
    for (Integer n = 1; n <= 200000; ++n) {
        loops.runTo(n);
        expectLoopValues(loops);
    }
    for (Integer n : samples) {
        loops.runTo(n);
        expectLoopValues(loops);
    }
}

// The three known words must match in case, length and bytes; everything else gives "NIL", which
// is an ordinary result and not a failure.
TEST(AmpelEreignis, WholeTextComparedByteForByte) {
    // `farbe` is a std::string because one case holds a zero byte. Built with the length 4,
    // "rot\0" keeps that byte and must give "NIL"; read as a plain C string it would end after
    // "rot" and give "Halt".
    const struct {
        std::string farbe;
        std::string_view ereignis;
    } cases[] = {
        {"rot", "Halt"},
        {"gelb", "Kreuzung räumen"},
        {"grün", "Freie Fahrt"},
        {"gr\xC3\xBCn", "Freie Fahrt"},     // the umlaut as one composed character
        {"gru\xCC\x88n", "NIL"},            // u followed by a combining diaeresis
        {"gr\xFCn", "NIL"},                 // Latin-1 bytes
        {"gruen", "NIL"},
        {"Rot", "NIL"},
        {"GELB", "NIL"},
        {"Grün", "NIL"},
        {" rot", "NIL"},
        {"rot ", "NIL"},
        {"ro", "NIL"},
        {"rotgelb", "NIL"},
        {std::string("rot\0", 4), "NIL"},
        {"-", "NIL"},
        {"", "NIL"},
    };
    for (const auto& c : cases) EXPECT_EQ(AmpelEreignis(c.farbe), c.ereignis) << c.farbe;
}

}  // namespace
