#include "geldanlage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ugeld2 {
namespace {

using numtext::ArithmeticError;
using numtext::Integer;
using numtext::Real;

// The natural logarithm of |1 + p/100|, the capital's growth a year, where
// that is above 1; otherwise 0.
double logWachstum(double zinssatz) {
    const double r = zinssatz / 100.0;
    if (r > 0) return std::log1p(r);
    if (r < -2) return std::log1p(-r - 2.0);  // |1 + r| = -r - 1, the sign turning every year
    return 0;
}

// Whether a capital growing by exactly |1 + p/100| a year would leave the
// doubles within `jahre` years. A year fails where its capital |K| passes
// the largest double M, where the product K p at its start passes M, that
// is |K| passes |1 + p/100| M / |p| at its end, or where the growth |K / K0| * 20 passes M.
bool UeberlaeuftInnerhalb(double startkapital, double kapital, double zinssatz, std::int64_t jahre) {
    const double wachstum = logWachstum(zinssatz);
    if (wachstum == 0 || kapital == 0) return false;  // the capital never grows in magnitude
    const double logM = std::log(std::numeric_limits<double>::max());
    const double grenze = std::min({logM, wachstum + logM - std::log(std::abs(zinssatz)),
                                    logM + std::log(std::abs(startkapital)) - std::log(20.0)});
    const double abstand = grenze - std::log(std::abs(kapital));
    return abstand < static_cast<double>(jahre) * wachstum;
}

}  // namespace

Jahr NaechstesJahr(double kapital, double zinssatz) {
    const Real zinsen = Real(kapital) * Real(zinssatz) / Real(100.0);
    const Real neu = Real(kapital) + zinsen;
    return {zinsen.value(), neu.value()};
}

double Wachstum(double kapital, double startkapital) {
    return (Real(kapital) / Real(startkapital) * Real(20.0)).value();
}

int SichtbareMarken(double wachstum) {
    if (!(wachstum >= 1)) return 0;
    if (wachstum >= kSichtbareMarken) return kSichtbareMarken;
    return static_cast<int>(wachstum);  // truncated toward zero
}

void Zinstabelle(double startkapital, double zinssatz, Integer laufzeit,
                 const std::function<void(const Zeile&)>& zeichnen, progress::Progress& progress) {
    double kapital = startkapital;
    const Integer sichtbar = std::min(laufzeit, kSichtbareJahre);
    for (Integer j = 1; j <= sichtbar; ++j) {
        const Jahr jahr = NaechstesJahr(kapital, zinssatz);
        kapital = jahr.kapital;
        Zeile zeile{j, numtext::IntegerToText(j), numtext::RealToGroupedText(jahr.zinsen, 8, 2),
                    numtext::RealToGroupedText(kapital, 8, 2), 0};
        zeile.marken = SichtbareMarken(Wachstum(kapital, startkapital));
        zeichnen(zeile);
        progress(j, laufzeit);
    }
    if (laufzeit > sichtbar)
        Restjahre(startkapital, kapital, zinssatz, std::int64_t{laufzeit} - sichtbar, kGenaueJahre, progress, laufzeit);
}

void Restjahre(double startkapital, double kapital, double zinssatz, std::int64_t jahre, std::int64_t genau,
               progress::Progress& progress, std::int64_t laufzeit) {
    // At least the first year one by one: it fails as the table's own years do.
    const std::int64_t einzeln = std::min(jahre, std::max<std::int64_t>(genau, 1));
    double vorjahr = kapital;
    for (std::int64_t j = 0; j < einzeln; ++j) {
        if (j % 4096 == 4095) progress(laufzeit - jahre + j, laufzeit);
        const double neu = NaechstesJahr(kapital, zinssatz).kapital;
        Wachstum(neu, startkapital);
        // A capital seen one or two years before: the years repeat, without failure.
        if (neu == kapital || neu == vorjahr) return;
        vorjahr = kapital;
        kapital = neu;
    }
    if (jahre > einzeln && UeberlaeuftInnerhalb(startkapital, kapital, zinssatz, jahre - einzeln))
        throw ArithmeticError(numtext::kOverflow);
}

void RestjahreSchrittweise(double startkapital, double kapital, double zinssatz, std::int64_t jahre) {
    for (std::int64_t j = 0; j < jahre; ++j) {
        kapital = NaechstesJahr(kapital, zinssatz).kapital;
        Wachstum(kapital, startkapital);
    }
}

}  // namespace ugeld2
