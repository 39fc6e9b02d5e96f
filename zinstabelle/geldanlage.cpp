// SPDX-License-Identifier: GPL-3.0-or-later
#include "geldanlage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "cycle_search.h"
#include "growth.h"
#include "interest_year.h"
#include "wide.h"

namespace geldanlage {
namespace {

using numtext::ArithmeticError;
using numtext::Integer;
using numtext::Real;

constexpr double kGroesste = std::numeric_limits<double>::max();
constexpr double kUnendlich = std::numeric_limits<double>::infinity();
constexpr std::int64_t kNie = std::numeric_limits<std::int64_t>::max() / 4;

// Years between two reports of a long check: about a millisecond.
constexpr std::int64_t kJahreJeMeldung = std::int64_t{1} << 16;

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

__extension__ typedef __int128 Int128;

// Blocks of years at a rate p from -400 to -128 %, where the sign turns
// every year; near -200 % the size moves by a few units of its last place
// a year. Where P years, run as the loop runs them, move the size by D
// units, the same P years started D units further make the same roundings
// and move it by D again, as long as every rounding keeps its direction
// and spacing and the sizes stay in the binade and below the thresholds
// (wiederholbar). A block is found by running up to kLaengsterBlock years;
// its repeats are taken in one jump. A block with D = 0 has come back to
// its start: the years repeat.
// Example: 8.988393787159615E305 at -200.0000000000067 % over 119351207
// years. After the 197 lines and the year 198 the size is 5764561419444974
// units of 2^963; seven years move it by 2704 units, and the same seven
// years repeat 17050143 times, taken in one jump to the end of the year
// 119351206; the year 119351207 then overflows in K p.
class Wechselbloecke {
public:
    static bool moeglich(double zinssatz) { return zinssatz <= -128 && zinssatz >= -400; }

    Wechselbloecke(double zinssatz, double schwelleProdukt, double schwelleWachstum)
        : zinssatz_(zinssatz),
          q_(static_cast<Int128>(std::ldexp(-zinssatz, 45))),
          k_(q_ - (Int128{200} << 45)),
          schwelleProdukt_(schwelleProdukt),
          schwelleWachstum_(schwelleWachstum) {}

    // The smallest size whose years are taken in blocks: its t and y are normal,
    // and q 2^45 is whole from 128 on.
    static constexpr double kKleinsteGroesse = 0x1p-1000;

    struct Ergebnis {
        std::int64_t jahre;  // years done, all of them the loop's
        bool bleibt;         // the last of them left the size as it was: so do all after it
        bool lohnend;        // repeats of a block were among them, many years' worth
    };

    // From the capital `kapital` (size at least kKleinsteGroesse), at most
    // `rest` years: each year run as the loop runs it (raising its overflow),
    // and the repeats of the first block found taken in one jump.
    Ergebnis versuche(double& kapital, std::int64_t rest) {
        int exponent = 0;
        std::frexp(kapital, &exponent);
        const double u = std::ldexp(1.0, exponent - 53);
        const double binadeAnfang = std::ldexp(1.0, exponent - 1), binadeEnde = std::ldexp(1.0, exponent);
        m_[0] = static_cast<std::int64_t>(std::ldexp(std::abs(kapital), 53 - exponent));
        const std::int64_t grenzeStart = einheitenUnter(schwelleProdukt_, u, binadeEnde);
        const std::int64_t grenzeEnde = std::min(einheitenUnter(schwelleWachstum_, u, binadeEnde), kEinheitenEnde - 1);
        std::int64_t jahr = 0;
        while (jahr < std::min<std::int64_t>(kLaengsterBlock, rest)) {
            const double a = std::abs(kapital);
            if (a >= schwelleProdukt_) ueberlauf();
            const double neu = compound::UncheckedYear(kapital, zinssatz_);
            const double groesse = std::abs(neu);
            if (groesse >= schwelleWachstum_) ueberlauf();
            kapital = neu;
            ++jahr;
            if (groesse == a) return {jahr, true, false};
            if (!(groesse >= binadeAnfang && groesse < binadeEnde)) return {jahr, false, false};
            m_[jahr] = static_cast<std::int64_t>(std::ldexp(groesse, 53 - exponent));
            const std::int64_t d = m_[jahr] - m_[0];
            if (d == 0) return {jahr, true, false};
            if (d % 8 != 0) continue;  // 2^(w-48) is at least 8 here
            const std::int64_t wiederholungen = wiederholbar(jahr, d, (rest - jahr) / jahr, grenzeStart, grenzeEnde);
            if (wiederholungen < 1) continue;
            const std::int64_t jahre = wiederholungen * jahr;
            const double vorzeichen = (kapital < 0) != (jahre % 2 != 0) ? -1.0 : 1.0;
            kapital = vorzeichen * static_cast<double>(m_[jahr] + wiederholungen * d) * u;
            return {jahr + jahre, false, jahre >= kLohnenderSprung};
        }
        return {jahr, false, false};
    }

private:
    static constexpr int kLaengsterBlock = 64;
    // Fewer years in one jump than these do not pay for the search of the next block at once.
    static constexpr std::int64_t kLohnenderSprung = 1024;
    static constexpr std::int64_t kEinheitenEnde = std::int64_t{1} << 53;

    // The largest size in units below `schwelle`, within the binade.
    static std::int64_t einheitenUnter(double schwelle, double u, double binadeEnde) {
        if (!(schwelle < binadeEnde)) return kEinheitenEnde;
        return static_cast<std::int64_t>(std::ceil(schwelle / u)) - 1;
    }

    // How often the block of `p` years from m_0 to m_p = m_0 + d repeats
    // with the same roundings, at most `hoechstens` times; 0 where not once.
    // In integers, for a size of m units u and q = Q 2^-45, Q = 200 2^45 + k:
    // t := a q rounds x = m Q to a multiple of 2^w, y := t / 100 rounds to a
    // multiple of 2^v u. Started d further, each x moves by d Q, of which
    // d 200 2^45 is whole spacings of t (d a multiple of 2^(w-48)) and d k
    // moves the remainder.
    std::int64_t wiederholbar(int p, std::int64_t d, std::int64_t hoechstens, std::int64_t grenzeStart,
                              std::int64_t grenzeEnde) const {
        Int128 wieder = hoechstens;
        // Repeats that keep a value moved by `schritt` per repeat within [unten, oben].
        auto begrenze = [&](Int128 wert, Int128 schritt, Int128 unten, Int128 oben) {
            if (schritt > 0) wieder = std::min(wieder, (oben - wert) / schritt);
            if (schritt < 0) wieder = std::min(wieder, (wert - unten) / -schritt);
        };
        int w0 = 0, v0 = 0;
        for (int i = 0; i < p; ++i) {
            const Int128 x = Int128{m_[i]} * q_;
            const int w = compound::BitLength(static_cast<compound::Wide>(x)) - 53;  // x > 0
            if (i == 0) w0 = w;
            if (w != w0 || w < 48 || d % (std::int64_t{1} << (w - 48)) != 0) return 0;
            const Int128 spacing = Int128{1} << w, halb = spacing >> 1, rest = x & (spacing - 1);
            if (rest == halb) return 0;  // a tie: its rounding hangs on the parity
            const Int128 t = (x >> w) + (rest > halb ? 1 : 0);
            const Int128 z = t << (w - 45);  // t / 100 in units u, times 100
            int v = 0;                       // the spacing of y is 2^v units
            while (z >= (Int128{100} << (53 + v))) ++v;
            if (i == 0) v0 = v;
            if (v != v0 || z < (Int128{100} << (52 + v)) || d % (std::int64_t{1} << v) != 0) return 0;
            // The year as worked out here must be the year the doubles gave.
            const Int128 teiler = Int128{100} << v, ganz = z / teiler, bruch = z % teiler;
            const Int128 y = (ganz + (2 * bruch > teiler || (2 * bruch == teiler && (ganz & 1) != 0) ? 1 : 0)) << v;
            if (y - m_[i] != m_[i + 1]) return 0;
            // The remainder on its side of half the spacing, X of its length, t / 100 in its binade.
            begrenze(rest, Int128{d} * k_, rest > halb ? halb + 1 : 0, rest < halb ? halb - 1 : spacing - 1);
            begrenze(x, Int128{d} * q_, Int128{1} << (w + 52), (Int128{1} << (w + 53)) - 1);
            begrenze(z, Int128{200} * d, Int128{100} << (52 + v), (Int128{100} << (53 + v)) - 1);
            // The sizes at the start and the end of the year in the binade and below the thresholds.
            begrenze(m_[i], d, kEinheitenEnde / 2, grenzeStart);
            begrenze(m_[i + 1], d, kEinheitenEnde / 2, grenzeEnde);
        }
        return static_cast<std::int64_t>(std::max(wieder, Int128{0}));
    }

    const double zinssatz_;
    const Int128 q_, k_;
    const double schwelleProdukt_, schwelleWachstum_;
    std::int64_t m_[kLaengsterBlock + 1] = {};
};

// The years of a rate below -100 % after a capital k0 that passed its first
// unseen year. The sign turns every year, and the size follows the same
// rounded map whatever the sign (the roundings treat both signs alike), so
// the years repeat once a size comes back. A year fails where its size
// reaches the threshold of K p (K + z is then smaller than z), or where the
// size after it reaches the threshold of the growth. Where the bounds leave
// it open, the years run one by one, those from -400 to -200 % in blocks
// that repeat (Wechselbloecke) where there are such.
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
    const bool bloecke = Wechselbloecke::moeglich(zinssatz);
    Wechselbloecke block(zinssatz, schwelleProdukt, schwelleWachstum);
    std::int64_t naechsterBlock = 0, pause = 0;
    double k = k0;
    // A size seen before repeats the years since, none of which failed.
    compound::CycleSearch zyklus(a0);
    std::int64_t gemeldet = 0;
    for (std::int64_t j = 0; j < jahre;) {
        if (j - gemeldet >= kJahreJeMeldung) {
            fortschritt(j);
            gemeldet = j;
        }
        if (bloecke && j >= naechsterBlock && std::abs(k) >= Wechselbloecke::kKleinsteGroesse) {
            const Wechselbloecke::Ergebnis e = block.versuche(k, jahre - j);
            if (e.bleibt) return;
            j += e.jahre;
            pause = e.lohnend ? 0 : std::min<std::int64_t>(std::max<std::int64_t>(2 * pause, 64), 4096);
            naechsterBlock = j + pause;
            continue;
        }
        if (std::abs(k) >= schwelleProdukt) ueberlauf();
        const double vorher = std::abs(k);
        k = compound::UncheckedYear(k, zinssatz);  // the thresholds rule out every failure
        const double a = std::abs(k);
        if (a >= schwelleWachstum) ueberlauf();
        ++j;
        if (a == vorher || zyklus.Repeats(a)) return;
    }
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
    std::string out;
    for (const auto& [y, zeile] : zeilen)
        out += zeile.jahr + '\t' + zeile.zinsen + '\t' + zeile.kapital + '\t' + std::to_string(zeile.marken) + '\n';
    return out;
}

}  // namespace geldanlage
