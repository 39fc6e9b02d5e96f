// SPDX-License-Identifier: GPL-3.0-or-later
// zinstabelle's table on the texts of its three fields, read as the click
// reads them, against the literal yearly loop on plain doubles under the
// rules of checked arithmetic: the same lines with the same texts and bars,
// handed on in order and ending with the same failure; the unseen years
// after them fail exactly as the loop does wherever the loop comes to its
// end within kLoopYears of them: the term ends, a year fails, or the capital
// comes back to its value of one or two years before (a capital that stays,
// or swings between K and -K), after which the years repeat. Seeds in the
// corpus place capitals near the largest double at rates from 1E-16 to
// 1E-6 % and just below -200 % so that their overflow, or their settling,
// falls within that many years.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzzfields.h"
#include "geldanlage.h"

using namespace fuzzfields;
using numtext::Integer;

namespace {

constexpr std::int64_t kLoopYears = std::int64_t{1} << 22;

struct Year {
    double zinsen, kapital, wachstum;
};

// z := K p / 100; K := K + z; the growth (K / K0) * 20.
Year LiteralYear(double kapital, double zinssatz, double startkapital) {
    const double zinsen = Div(Mul(kapital, zinssatz), 100);
    const double neu = Add(kapital, zinsen);
    return {zinsen, neu, Mul(Div(neu, startkapital), 20)};
}

// The marks of a growth: its whole part, none below 1, at most as many as start on the surface.
int LiteralMarks(double wachstum) {
    int marks = 0;
    while (marks < geldanlage::kSichtbareMarken && wachstum >= marks + 1) ++marks;
    return marks;
}

bool SameLine(const geldanlage::Zeile& got, Integer jahr, const Year& want) {
    return got.jahr == jahr && got.jahrText == numtext::IntegerToText(jahr) &&
           got.zinsText == numtext::RealToGroupedText(want.zinsen, 8, 2) &&
           got.kapitalText == numtext::RealToGroupedText(want.kapital, 8, 2) &&
           got.marken == LiteralMarks(want.wachstum);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto fields = Fields<3>(data, size);
    const std::string_view kapitalText = fields[0], zinssatzText = fields[1], laufzeitText = fields[2];
    double K = 0, p = 0;
    Integer T = 0;
    const Outcome read = Click([&] {
        K = numtext::TextToReal(kapitalText);
        p = numtext::TextToReal(zinssatzText);
        T = numtext::TextToInteger(laufzeitText);
    });
    if (!read.done()) {
        Check(read.kind == Outcome::Conversion || read.failed(numtext::kOverflow), "a field fails only to be read");
        return 0;
    }

    std::vector<geldanlage::Zeile> lines;
    const Outcome table = Click([&] {
        geldanlage::Zinstabelle(K, p, T, [&](const geldanlage::Zeile& zeile) { lines.push_back(zeile); });
    });

    // The loop: the visible years line by line, then the unseen ones.
    const Integer visible = std::clamp(T, 0, geldanlage::kSichtbareJahre);
    const std::int64_t unseen = std::int64_t{T} - visible;
    double kapital = K;
    std::size_t line = 0;
    bool repeats = false;  // the unseen years from some year on repeat earlier ones
    try {
        for (Integer jahr = 1; jahr <= visible; ++jahr, ++line) {
            const Year year = LiteralYear(kapital, p, K);
            kapital = year.kapital;
            Check(line < lines.size() && SameLine(lines[line], jahr, year), "the line of the year");
        }
        double vorjahr = kapital;
        for (std::int64_t j = 0; j < std::min(unseen, kLoopYears); ++j) {
            const double neu = LiteralYear(kapital, p, K).kapital;
            if (neu == kapital || neu == vorjahr) {
                repeats = true;
                break;
            }
            vorjahr = kapital;
            kapital = neu;
        }
    } catch (const Literal& failure) {
        Check(line == lines.size(), "no line after a failed year");
        Check(table.failed(failure.message), "the failure of the loop");
        return 0;
    }
    Check(line == lines.size(), "a line for every visible year, no more");
    if (unseen <= kLoopYears || repeats) {
        Check(table.done(), "no failure where the loop has none");
    } else {
        Check(table.done() || table.failed(numtext::kOverflow), "the years beyond fail only by an overflow");
    }
    return 0;
}
