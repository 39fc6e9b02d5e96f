// SPDX-License-Identifier: GPL-3.0-or-later
// rechenbank's counting functions on the text of the n field, and its
// traffic light on the text of the colour field. Up to kLoopN the values are
// those of the literal loops in wrapping 32-bit arithmetic; beyond, each
// value follows from the one before as in the loop, and the sum and the
// sequence also equal a closed form computed another way.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "funktionen.h"
#include "fuzzfields.h"
#include "zaehlschleifen.h"

using namespace fuzzfields;
using numtext::Integer;
using funktionen::WrapAdd;
using funktionen::WrapMul;

namespace {

constexpr Integer kLoopN = 1 << 20;

struct Loops {
    std::vector<Integer> summe, fakultaet, fibonacci;  // index n, 0 to kLoopN
};

// The three loops, run once up to kLoopN with every value kept.
const Loops& LiteralLoops() {
    static const Loops loops = [] {
        Loops l;
        funktionen::Zaehlschleifen schleifen;
        for (Integer n = 0; n <= kLoopN; ++n) {
            schleifen.runTo(n);
            l.summe.push_back(schleifen.partialsumme());
            l.fakultaet.push_back(schleifen.fakultaet());
            l.fibonacci.push_back(schleifen.fibonacci());
        }
        return l;
    }();
    return loops;
}

// 1 + ... + n modulo 2^32 with the even factor halved first.
Integer GaussSum(Integer n) {
    const std::uint32_t m = static_cast<std::uint32_t>(n);
    return static_cast<Integer>(m % 2 == 0 ? (m / 2) * (m + 1) : m * ((m + 1) / 2));
}

// The loop's c after n steps is F(n + 1): the top right entry of
// [[1, 1], [1, 0]]^(n + 1), by repeated squaring modulo 2^32.
Integer MatrixFibonacci(Integer n) {
    using M = std::uint32_t[2][2];
    auto multiply = [](const M& x, const M& y, M& out) {
        M r;
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) r[i][j] = x[i][0] * y[0][j] + x[i][1] * y[1][j];
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) out[i][j] = r[i][j];
    };
    M result = {{1, 0}, {0, 1}}, power = {{1, 1}, {1, 0}};
    for (std::uint64_t e = static_cast<std::uint64_t>(n) + 1; e != 0; e /= 2) {
        if (e % 2 == 1) multiply(result, power, result);
        multiply(power, power, power);
    }
    return static_cast<Integer>(result[0][1]);
}

std::string_view Ampel(std::string_view farbe) {
    if (farbe == "rot") return "Halt";
    if (farbe == "gelb") return "Kreuzung räumen";
    if (farbe == "grün") return "Freie Fahrt";
    return "NIL";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto fields = Fields<2>(data, size);
    const std::string_view nText = fields[0], farbe = fields[1];
    Check(funktionen::AmpelEreignis(farbe) == Ampel(farbe), "the traffic light's action");

    Integer n = 0;
    const Outcome read = Click([&] { n = numtext::TextToInteger(nText); });
    if (!read.done()) {
        Check(QuotesText(read, nText, "ist kein gültiger Integerwert"), "the field fails only to be read");
        return 0;
    }
    using funktionen::Fakultaet, funktionen::Fibonacci, funktionen::Partialsumme;
    if (n <= kLoopN) {
        const Loops& loops = LiteralLoops();
        const std::size_t i = n < 0 ? 0 : static_cast<std::size_t>(n);  // no step runs for n <= 0
        Check(Partialsumme(n) == loops.summe[i], "Partialsumme is its loop");
        Check(Fakultaet(n) == loops.fakultaet[i], "Fakultaet is its loop");
        Check(Fibonacci(n) == loops.fibonacci[i], "Fibonacci is its loop");
    } else {
        Check(Partialsumme(n) == WrapAdd(Partialsumme(n - 1), n), "Partialsumme adds n to the sum before");
        Check(Fakultaet(n) == WrapMul(Fakultaet(n - 1), n), "Fakultaet multiplies the product before by n");
        Check(Fibonacci(n) == WrapAdd(Fibonacci(n - 1), Fibonacci(n - 2)), "Fibonacci adds the two before");
        Check(Partialsumme(n) == GaussSum(n), "Partialsumme is n (n + 1) / 2");
        Check(Fibonacci(n) == MatrixFibonacci(n), "Fibonacci is a power of the Fibonacci matrix");
    }
    return 0;
}
