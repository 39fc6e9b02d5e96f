// SPDX-License-Identifier: GPL-3.0-or-later
// rechenbank's geometry on the texts of three fields, against each formula
// taken step by step on plain doubles under the rules of checked
// arithmetic: the same value bit for bit, or the same failure. The three
// texts feed every function: sides a, b, c, radius a and height b.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <numbers>

#include "funktionen.h"
#include "fuzzfields.h"

using namespace fuzzfields;

namespace {
namespace literal {

// The formulas as written, one checked step at a time.
double Grundflaeche(double a, double b) { return Mul(a, b); }
double Quadervolumen(double a, double b, double c) { return Mul(Grundflaeche(a, b), c); }
double Kreisflaeche(double r) { return Mul(Mul(r, r), std::numbers::pi); }
double Zylindervolumen(double r, double h) { return Mul(Kreisflaeche(r), h); }
double Umfang(double a, double b, double c) { return Add(Add(a, b), c); }
double HalbUmfang(double a, double b, double c) { return Div(Umfang(a, b, c), 2); }
// The steps of Heron's product may run in any order: each can only
// overflow, so the first failure is the same whichever comes first.
double Dreiecksflaeche(double a, double b, double c) {
    const double s = HalbUmfang(a, b, c);
    return Root(Mul(Mul(Mul(s, Sub(s, a)), Sub(s, b)), Sub(s, c)));
}

}  // namespace literal

void Compare(const std::function<double()>& function, const std::function<double()>& literal, const char* name) {
    double got = 0;
    const Outcome outcome = Click([&] { got = function(); });
    try {
        const double want = literal();
        if (!outcome.done() || !SameBits(got, want)) std::fprintf(stderr, "%s: %.17g, not %.17g\n", name, got, want);
        Check(outcome.done() && SameBits(got, want), "the value of the formula");
    } catch (const Literal& failure) {
        if (!outcome.failed(failure.message)) std::fprintf(stderr, "%s: not \"%s\"\n", name, failure.message);
        Check(outcome.failed(failure.message), "the failure of the formula");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto texts = Fields<3>(data, size);
    double x[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Outcome read = Click([&] { x[i] = numtext::TextToReal(texts[i]); });
        if (!read.done()) {
            Check(QuotesText(read, texts[i], "ist kein gültiger Gleitkommawert") || read.failed(numtext::kOverflow),
                  "a field fails only to be read");
            return 0;
        }
    }
    const double a = x[0], b = x[1], c = x[2];
    const struct {
        const char* name;
        std::function<double()> function, literal;
    } formulas[] = {
        {"Grundflaeche", [&] { return funktionen::Grundflaeche(a, b); }, [&] { return literal::Grundflaeche(a, b); }},
        {"Quadervolumen", [&] { return funktionen::Quadervolumen(a, b, c); },
         [&] { return literal::Quadervolumen(a, b, c); }},
        {"Kreisflaeche", [&] { return funktionen::Kreisflaeche(a); }, [&] { return literal::Kreisflaeche(a); }},
        {"Zylindervolumen", [&] { return funktionen::Zylindervolumen(a, b); },
         [&] { return literal::Zylindervolumen(a, b); }},
        {"Umfang", [&] { return funktionen::Umfang(a, b, c); }, [&] { return literal::Umfang(a, b, c); }},
        {"HalbUmfang", [&] { return funktionen::HalbUmfang(a, b, c); }, [&] { return literal::HalbUmfang(a, b, c); }},
        {"Dreiecksflaeche", [&] { return funktionen::Dreiecksflaeche(a, b, c); },
         [&] { return literal::Dreiecksflaeche(a, b, c); }},
    };
    for (const auto& formula : formulas) Compare(formula.function, formula.literal, formula.name);
    return 0;
}
