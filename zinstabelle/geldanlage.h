// SPDX-License-Identifier: GPL-3.0-or-later
// The yearly compound-interest table: the years, their interest and capital
// and the length of each year's bar, without any drawing.
//
// The model is the literal loop over the whole term: for each year j from 1
// to T, z := K p / 100; K := K + z; the growth (K / K0) * 20, every
// operation checked, the first one leaving the doubles ending the table
// with "Gleitkommaüberlauf". Only the first kSichtbareJahre years have a line
// anyone can see; the others are computed only for their failure. A term
// may be 2147483647 years, far too many to run one by one while a click
// waits, so the unseen years are decided without that loop, yet exactly as
// it would end. A capital whose size cannot grow (rates from -100 % to 0)
// needs one year more; for the others the size a year later is bounded
// above and below, and where the bounds place the overflow inside the term
// or beyond it, that is the answer. Only where they leave it open are the
// years gone through, as the loop computes them: those of positive rates
// run by run (compound::Grow), those whose sign turns in blocks that repeat
// with the same roundings (compound::Turn), the rest one by one. This core
// adds only its own question: which of the drawn and unseen years fails.
//
// Example: 1E300 at 8 % over 2147483647 years draws 197 lines; the bounds
// show at once that K p leaves the doubles within the term (the loop's year
// 221), so the table ends with "Gleitkommaüberlauf" after the lines. At
// -200,0000000000067 % the capital 8,988393787159615E305 turns its sign
// every year and gains a few units of its last place a year; K p first
// overflows in year 119351207, found by jumping a block of seven years that
// moves the size by 2704 units of 2^963, some 17 million times in one jump.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "copytext.h"
#include "numtext.h"
#include "progress.h"

namespace geldanlage {

// The largest surface the window can have, in both directions. Lines and
// marks that would start beyond it can never be seen, and are not drawn.
inline constexpr int kGroessteFlaeche = 4096;

// Where the line of a year, its texts and the k-th mark of its bar start.
constexpr int ZeilenY(numtext::Integer jahr) { return 150 + 20 * jahr; }
inline constexpr int kJahrX = 50, kZinsX = 100, kKapitalX = 150;
constexpr int MarkenX(int k) { return 200 + 10 * k; }
inline constexpr const char* kMarke = "#";

// The years whose line, and the marks that, start on the largest surface.
inline constexpr numtext::Integer kSichtbareJahre = (kGroessteFlaeche - 1 - ZeilenY(0)) / 20;
inline constexpr int kSichtbareMarken = (kGroessteFlaeche - 1 - MarkenX(0)) / 10;

// The growth factor times 20, (K / K0) * 20, checked: a start of 0 gives
// "Ungültige Gleitkommaoperation", a quotient beyond the doubles "Gleitkommaüberlauf".
double Wachstum(double kapital, double startkapital);

// The growth of a year whose bar nobody sees, computed only for its failure:
// throws as Wachstum does, and returns nothing.
void WachstumPruefen(double kapital, double startkapital);

// The bar's marks m := trunc(wachstum) that start on the largest surface:
// none where m <= 0, at most kSichtbareMarken.
int SichtbareMarken(double wachstum);

// One line of the table, its texts as they are drawn.
struct Zeile {
    numtext::Integer jahr;
    std::string jahrText, zinsText, kapitalText;
    int marken;  // SichtbareMarken of the year's growth
};

// A text of the table at the position where the window draws it.
struct Text {
    int x, y;
    std::string text;
    bool operator==(const Text&) const = default;
};

// The texts of a line in drawing order: the bar's marks, then year,
// interest and capital, each at its column on the line's y.
// Example: year 2 with 3 marks → "#" at 210, 220, 230, then the year at 50,
// the interest at 100 and the capital at 150, all at y 190.
std::vector<Text> Texte(const Zeile& zeile);

// The table of a start capital, a rate in percent and a term: each visible
// year's line is handed to `zeichnen` as soon as it is computed; a failure of
// the year ends the table there, with the lines before it handed on. The
// term's years after the visible ones are checked, as the loop computes
// them, for the overflow of their interest, their capital and the growth of
// their marks (Restjahre). `progress` hears of every line and, in long
// checks, of the years done against the term; a Cancelled thrown by it
// passes through.
void Zinstabelle(double startkapital, double zinssatz, numtext::Integer laufzeit,
                 const std::function<void(const Zeile&)>& zeichnen,
                 progress::Progress& progress = progress::Unwatched());

// The drawn table as text, a line for each line drawn, from the top: year,
// interest and capital as drawn and the number of marks drawn in its bar,
// separated by tabs. Example: "1\t100,00\t1.100,00\t22\n2\t110,00\t1.210,00\t24\n".
std::string TabelleAlsText(std::span<const copytext::TextAt> gezeichnet);

// The `jahre` years after a capital `kapital` of the start `startkapital`,
// which no one can see: throws the failure of the first of them that fails,
// as the loop would (after the first year only "Gleitkommaüberlauf" is
// possible). Decided exactly, without running every year (see above).
// Reports the years done as `bisher` plus those checked, of `gesamt`.
void Restjahre(double startkapital, double kapital, double zinssatz, std::int64_t jahre,
               progress::Progress& progress = progress::Unwatched(), std::int64_t bisher = 0,
               std::int64_t gesamt = 0);

}  // namespace geldanlage
