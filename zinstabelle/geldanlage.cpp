// SPDX-License-Identifier: GPL-3.0-or-later
#include "geldanlage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "growth.h"
#include "interest_year.h"
#include "turning.h"

namespace geldanlage {
namespace {

using numtext::ArithmeticError;
using numtext::Integer;
using numtext::Real;

constexpr double kGroesste = std::numeric_limits<double>::max();
constexpr double kUnendlich = std::numeric_limits<double>::infinity();
constexpr std::int64_t kNie = std::numeric_limits<std::int64_t>::max() / 4;

// Reports the years done of a long check.
struct Fortschritt {
    progress::Progress& progress;
    std::int64_t bisher, gesamt;

    void operator()(std::int64_t jahre) const { progress(bisher + jahre, gesamt); }
};

// The smallest positive double for which `scheitert` holds, where it holds
// for every larger one and not for 0; infinite where not even the largest
// double fails. Positive doubles are ordered as their bit patterns.
template <class F>
double kleinsteScheiternde(F scheitert) {
    if (!scheitert(kGroesste)) return kUnendlich;
    std::uint64_t gut = 0, schlecht = std::bit_cast<std::uint64_t>(kGroesste);
    while (schlecht - gut > 1) {
        const std::uint64_t mitte = gut + (schlecht - gut) / 2;
        (scheitert(std::bit_cast<double>(mitte)) ? schlecht : gut) = mitte;
    }
    return std::bit_cast<double>(schlecht);
}

// The size a of the capital moves from year to year within
//     G_unten a - beta <= a' <= G_oben a + beta,
// where each of the year's three roundings errs by at most 2^-53 of its
// result, or by 2^-1075 among the denormals. The factors are held as G - 1,
// widened by far more than the roundings of their own computation; beta,
// 4 steps of 2^-1074, holds the three half steps with room to spare.
constexpr double kBeta = 0x1p-1072;
struct Faktoren {
    double obenMinus1, untenMinus1;
};

// Rate above 0: a' = a + a r (1 +- 2^-53)^3, r = p / 100, the sum's own
// rounding adding 2^-53 a. G - 1 is r widened by 2^-49 r, sixteen times
// 2^-53 r, which holds the three roundings of the interest, its share of
// the sum's and that of r itself (five, with room); and by 2^-52 for the
// sum's 2^-53, twice over.
Faktoren wachsendeFaktoren(double zinssatz) {
    const double r = zinssatz / 100.0;
    return {r * (1 + 0x1p-49) + 0x1p-52, r * (1 - 0x1p-49) - 0x1p-52};
}

// Rate below -100 %: the sign turns, and a' = |a - a q / 100| = a (q / 100 - 1)
// with q = -p, up to the roundings; written as 1 + s, s = (q - 200) / 100.
// The roundings of the product, the quotient and the difference move a' by
// at most (3 q / 100 - 1) 2^-53 a, held by (q / 100) 2^-49, sixteen times
// 2^-53 q / 100; the two roundings of s itself by 2^-50 |s|, four times over.
Faktoren wechselndeFaktoren(double zinssatz) {
    const double q = -zinssatz;
    const double s = (q - 200.0) / 100.0;
    const double weite = std::abs(s) * 0x1p-50 + (q / 100.0) * 0x1p-49;
    return {s + weite, s - weite};
}

// Whether a_n < grenze for every n <= n_max, where a_0 = a0 and
// a_{n+1} <= (1 + gm1) a_n + beta. The closed form
// a_n <= (a0 + c) G^n - c with c = beta / (G - 1) is compared in logarithms,
// every rounding of it leaning towards "no".
bool bleibtUnter(double a0, double gm1, std::int64_t nMax, double grenze) {
    if (nMax < 0 || !(grenze < kUnendlich)) return true;
    if (!(a0 < grenze)) return false;
    if (gm1 <= 0) return a0 + 0x1p-1030 < grenze;  // a_n <= a0 + n beta
    const double c = kBeta / gm1 * (1 + 0x1p-50);
    const double links = std::log((a0 + c) * (1 + 0x1p-50)) +
                         static_cast<double>(nMax) * std::log1p(gm1) * (1 + 0x1p-50);
    const double rechts = std::log(grenze * (1 - 0x1p-50));
    return links < rechts - 1e-9;
}

// A year n by which a_n >= grenze surely holds, where a_0 = a0 and
// a_{n+1} >= (1 + gm1) a_n - beta: from a_n >= (a0 - d) G^n, d = beta / (G - 1),
// every rounding leaning towards a later year; kNie where it cannot be shown.
std::int64_t sicherErreicht(double a0, double gm1, double grenze) {
    if (!(grenze < kUnendlich)) return kNie;
    if (a0 >= grenze) return 0;
    if (!(gm1 > 0)) return kNie;
    const double d = kBeta / gm1 * (1 + 0x1p-50);
    if (!(a0 > 2 * d)) return kNie;
    const double basis = (a0 - d) * (1 - 0x1p-50);
    const double lnG = std::log1p(gm1) * (1 - 0x1p-50);
    if (!(lnG > 0)) return kNie;
    const double jahre = (std::log(grenze) - std::log(basis) + 1e-9) / lnG * (1 + 0x1p-40);
    if (!(jahre < 1e15)) return kNie;
    return static_cast<std::int64_t>(std::ceil(jahre)) + 1;
}

[[noreturn]] void ueberlauf() { throw ArithmeticError(numtext::kOverflow); }

// The years of a rate above 0 after a capital of size a0 that passed its
// first unseen year: the size only grows, and every check of a year fails
// exactly from a size on (each rounding is monotone), so the years fail
// from the first whose size reaches that threshold. Where the bounds leave
// it open, the years run as the loop's own, run by run (compound), up to
// the last year below the threshold.
void wachsendesKapital(double startkapital, double a0, double zinssatz, std::int64_t jahre, const Fortschritt& fortschritt) {
    const double start = std::abs(startkapital);
    const double schwelle = kleinsteScheiternde([&](double a) {
        const double neu = compound::UncheckedYear(a, zinssatz);  // K p overflows first where this does not
        return !std::isfinite(a * zinssatz) || !std::isfinite(neu) || !std::isfinite(neu / start) ||
               !std::isfinite(neu / start * 20.0);
    });
    // The years start from the sizes a_0 .. a_{jahre-1}.
    const Faktoren f = wachsendeFaktoren(zinssatz);
    if (bleibtUnter(a0, f.obenMinus1, jahre - 1, schwelle)) return;
    if (sicherErreicht(a0, f.untenMinus1, schwelle) <= jahre - 1) ueberlauf();
    const compound::Limits grenzen{.years = jahre, .start = std::nextafter(schwelle, 0.0)};
    const compound::Run lauf = compound::Grow(a0, zinssatz, grenzen, fortschritt.progress,
                                              {fortschritt.bisher, fortschritt.gesamt});
    // Stopped before a year that starts at the threshold: that year fails.
    if (lauf.stop == compound::Stop::Limit) ueberlauf();
}

// The years of a rate below -100 % after a capital k0 that passed its first
// unseen year. The sign turns every year, and the size follows the same
// rounded map whatever the sign (the roundings treat both signs alike). A
// year fails where its size reaches the threshold of K p (K + z is then
// smaller than z), or where the size after it reaches the threshold of the
// growth. Where the bounds leave it open, the years run as the loop's own,
// in blocks that repeat (compound::Turn), up to the first that fails; a
// capital that comes back to an earlier one repeats the years since, none
// of which failed.
void wechselndesKapital(double startkapital, double k0, double zinssatz, std::int64_t jahre, const Fortschritt& fortschritt) {
    const double start = std::abs(startkapital);
    const double schwelleProdukt = kleinsteScheiternde([&](double a) { return !std::isfinite(a * zinssatz); });
    const double schwelleWachstum =
        kleinsteScheiternde([&](double a) { return !std::isfinite(a / start) || !std::isfinite(a / start * 20.0); });
    // The years start from the sizes a_0 .. a_{jahre-1} and end with a_1 .. a_jahre.
    const double a0 = std::abs(k0);
    const Faktoren f = wechselndeFaktoren(zinssatz);
    if (bleibtUnter(a0, f.obenMinus1, jahre - 1, schwelleProdukt) &&
        bleibtUnter(a0, f.obenMinus1, jahre, schwelleWachstum))
        return;
    if (sicherErreicht(a0, f.untenMinus1, schwelleProdukt) <= jahre - 1 ||
        sicherErreicht(a0, f.untenMinus1, schwelleWachstum) <= jahre)
        ueberlauf();
    // The years as the loop runs them, stopped before the first that fails.
    const compound::TurningLimits grenzen{.years = jahre,
                                          .start = std::nextafter(schwelleProdukt, 0.0),
                                          .end = std::nextafter(schwelleWachstum, 0.0)};
    const compound::Run lauf = compound::Turn(k0, zinssatz, grenzen, fortschritt.progress,
                                              {fortschritt.bisher, fortschritt.gesamt});
    if (lauf.stop == compound::Stop::Limit) ueberlauf();
}

}  // namespace

double Wachstum(double kapital, double startkapital) {
    return (Real(kapital) / Real(startkapital) * Real(20.0)).value();
}

void WachstumPruefen(double kapital, double startkapital) { static_cast<void>(Wachstum(kapital, startkapital)); }

int SichtbareMarken(double wachstum) {
    if (!(wachstum >= 1)) return 0;
    if (wachstum >= kSichtbareMarken) return kSichtbareMarken;
    return static_cast<int>(wachstum);  // truncated toward zero
}

std::vector<Text> Texte(const Zeile& zeile) {
    const int y = ZeilenY(zeile.jahr);
    std::vector<Text> texte;
    texte.reserve(static_cast<std::size_t>(zeile.marken) + 3);
    for (int k = 1; k <= zeile.marken; ++k) texte.push_back({MarkenX(k), y, kMarke});
    texte.push_back({kJahrX, y, zeile.jahrText});
    texte.push_back({kZinsX, y, zeile.zinsText});
    texte.push_back({kKapitalX, y, zeile.kapitalText});
    return texte;
}

void Zinstabelle(double startkapital, double zinssatz, Integer laufzeit,
                 const std::function<void(const Zeile&)>& zeichnen, progress::Progress& progress) {
    double kapital = startkapital;
    const Integer sichtbar = std::min(laufzeit, kSichtbareJahre);
    for (Integer j = 1; j <= sichtbar; ++j) {
        const compound::Year jahr = compound::CheckedYear(kapital, zinssatz);
        kapital = jahr.capital;
        Zeile zeile{j, numtext::IntegerToText(j),
                    numtext::RealToGroupedText(jahr.interest, numtext::kPrecision, numtext::kAmountDecimals),
                    numtext::RealToGroupedText(kapital, numtext::kPrecision, numtext::kAmountDecimals), 0};
        zeile.marken = SichtbareMarken(Wachstum(kapital, startkapital));
        zeichnen(zeile);
        progress(j, laufzeit);
    }
    if (laufzeit > sichtbar)
        Restjahre(startkapital, kapital, zinssatz, std::int64_t{laufzeit} - sichtbar, progress, sichtbar, laufzeit);
}

void Restjahre(double startkapital, double kapital, double zinssatz, std::int64_t jahre, progress::Progress& progress,
               std::int64_t bisher, std::int64_t gesamt) {
    if (jahre <= 0) return;
    // The first year as the loop computes it: it fails as the table's own
    // years do (a start of 0 with its invalid growth); after it, with a
    // start other than 0, only an overflow can end the years.
    const double neu = compound::CheckedYear(kapital, zinssatz).capital;
    WachstumPruefen(neu, startkapital);
    if (jahre == 1 || neu == kapital) return;  // a capital that stays, stays
    const Fortschritt fortschritt{progress, bisher + 1, gesamt > 0 ? gesamt : jahre};
    // From -100 % to 0 the interest takes at most the capital's own size
    // away, once: the size never grows, nor does any year's failure come back.
    if (zinssatz >= -100 && zinssatz <= 0) return;
    if (zinssatz > 0)
        wachsendesKapital(startkapital, std::abs(neu), zinssatz, jahre - 1, fortschritt);
    else
        wechselndesKapital(startkapital, neu, zinssatz, jahre - 1, fortschritt);
}

std::string TabelleAlsText(std::span<const copytext::TextAt> gezeichnet) {
    struct Zeile {
        std::string jahr, zinsen, kapital;
        int marken = 0;
    };
    std::map<int, Zeile> zeilen;  // by their y, from the top
    for (const copytext::TextAt& text : gezeichnet) {
        Zeile& zeile = zeilen[text.y];
        if (text.x == kJahrX)
            zeile.jahr = text.text;
        else if (text.x == kZinsX)
            zeile.zinsen = text.text;
        else if (text.x == kKapitalX)
            zeile.kapital = text.text;
        else if (text.text == kMarke && text.x >= MarkenX(1) && (text.x - MarkenX(0)) % (MarkenX(1) - MarkenX(0)) == 0)
            ++zeile.marken;
    }
    std::string ausgabe;
    for (const auto& [y, zeile] : zeilen)
        ausgabe += zeile.jahr + '\t' + zeile.zinsen + '\t' + zeile.kapital + '\t' + std::to_string(zeile.marken) + '\n';
    return ausgabe;
}

}  // namespace geldanlage
