// SPDX-License-Identifier: GPL-3.0-or-later
// The row of 20 dice numbers: filling, picking slots, searching, sorting.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "copytext.h"
#include "numtext.h"

namespace wuerfelfeld {

inline constexpr int kPlaetze = 20;

// Slot i at index i - 1.
using Zahlfeld = std::array<numtext::Integer, kPlaetze>;

// The random generator of the row.
using Wuerfel = std::mt19937;

// A generator seeded from the clocks: nanoseconds of the steady and the
// system clock, and a count of the generators made before, so that no two
// generators of one process start alike.
Wuerfel UhrWuerfel();

// 1 to 6, each equally likely: an output of a full 32-bit generator below
// the largest multiple of 6 that fits counts by its remainder; the four
// outputs above it are drawn again.
template <class G>
numtext::Integer Augenzahl(G& g) {
    static_assert(G::min() == 0 && G::max() == 0xFFFFFFFFu, "a generator of full 32-bit words");
    constexpr std::uint64_t kVielfachesVon6 = (std::uint64_t{1} << 32) / 6 * 6;
    std::uint64_t x = 0;
    do x = g();
    while (x >= kVielfachesVon6);
    return static_cast<numtext::Integer>(x % 6 + 1);
}

// Every slot a new die, slot 1 first.
void fuellen(Zahlfeld& feld, Wuerfel& wuerfel);

// Slot i is drawn at x = 20 + 20 i.
constexpr int Spalte(int platz) { return 20 + 20 * platz; }

// The lines of a click, one below the other, in drawing order: the row, the
// slots equal to the number, the even slots, the sorted row.
inline constexpr int kReiheY = 150, kGleicheY = 170, kGeradeY = 190, kSortiertY = 210;
inline constexpr int kZeilenabstand = kGleicheY - kReiheY;

// The slot numbers, ascending: all of them; those whose value equals zahl;
// those whose value is even.
std::vector<int> AllePlaetze();
std::vector<int> GleichePlaetze(const Zahlfeld& feld, numtext::Integer zahl);
std::vector<int> GeradePlaetze(const Zahlfeld& feld);

struct Fund {
    std::string ergebnis;      // "Vorhanden" or "NIL"
    numtext::Integer position; // the first slot holding the number; 0 if none
};

// Linear search of slots 1 to anzahl (at most the 20 of the row) for zahl.
Fund suchen(const Zahlfeld& feld, int anzahl, numtext::Integer zahl);

// The drawn lines as text, one below the other from the line at y 150 down
// to the last one drawn: each number in the column of its slot, columns
// separated by tabs, an empty column for a slot with no number drawn, the
// line ending after its last number; a line with no number drawn is empty.
// Example: the line "3 . 3" (slots 1 and 3) gives "3\t\t3\n".
std::string ZeilenAlsText(std::span<const copytext::TextAt> gezeichnet);

// Exchange sort, ascending, in place: for each slot i the later slots j with
// a smaller value swap with it. (The window's `sortieren` sorts with it and
// draws the sorted row.)
void Austauschsortieren(Zahlfeld& feld);

}  // namespace wuerfelfeld
