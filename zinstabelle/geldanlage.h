// The yearly compound-interest table: the years, their interest and capital
// and the length of each year's bar, without any drawing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "numtext.h"
#include "progress.h"

namespace ugeld2 {

// The largest surface the window can have, in both directions. Lines and
// marks that would start beyond it can never be seen, and are not drawn.
inline constexpr int kGroessteFlaeche = 4096;

// Where the line of a year and the k-th mark of its bar start.
constexpr int ZeilenY(numtext::Integer jahr) { return 150 + 20 * jahr; }
constexpr int MarkenX(int k) { return 200 + 10 * k; }

// The years whose line, and the marks that, start on the largest surface.
inline constexpr numtext::Integer kSichtbareJahre = (kGroessteFlaeche - 1 - ZeilenY(0)) / 20;
inline constexpr int kSichtbareMarken = (kGroessteFlaeche - 1 - MarkenX(0)) / 10;

// Invisible years computed one by one before the rest is estimated.
inline constexpr std::int64_t kGenaueJahre = std::int64_t{1} << 21;

struct Jahr {
    double zinsen, kapital;
};

// One year: z := K p / 100; K := K + z, each step checked.
Jahr NaechstesJahr(double kapital, double zinssatz);

// The growth factor times 20, (K / K0) * 20, checked: a start of 0 gives
// "Ungültige Gleitkommaoperation", a quotient beyond the doubles "Gleitkommaüberlauf".
double Wachstum(double kapital, double startkapital);

// The bar's marks m := trunc(wachstum) that start on the largest surface:
// none where m <= 0, at most kSichtbareMarken.
int SichtbareMarken(double wachstum);

// One line of the table, its texts as they are drawn.
struct Zeile {
    numtext::Integer jahr;
    std::string jahrText, zinsText, kapitalText;
    int marken;  // SichtbareMarken of the year's growth
};

// The table of a start capital, a rate in percent and a term: each visible
// year's line is handed to `zeichnen` as soon as it is computed; a failure of
// the year ends the table there, with the lines before it handed on. After
// the visible years the term's other years are only checked for the overflow
// of their capital (Restjahre).
void Zinstabelle(double startkapital, double zinssatz, numtext::Integer laufzeit,
                 const std::function<void(const Zeile&)>& zeichnen, progress::Progress& progress = progress::Unwatched());

// The `jahre` years after a capital `kapital`, which no one can see: throws
// "Gleitkommaüberlauf" where one of them leaves the doubles. The first
// `genau` years are computed one by one, as are all where the capital comes
// back to an earlier value (then the rest repeats them); beyond that the
// capital of a rate with |1 + p/100| > 1 is taken to grow by exactly that
// factor a year, which places the overflow to within a year for rates from
// about 1e-6 % on.
void Restjahre(double startkapital, double kapital, double zinssatz, std::int64_t jahre,
               std::int64_t genau = kGenaueJahre, progress::Progress& progress = progress::Unwatched(),
               std::int64_t laufzeit = 0);

// The same years one by one, for comparison.
void RestjahreSchrittweise(double startkapital, double kapital, double zinssatz, std::int64_t jahre);

}  // namespace ugeld2
