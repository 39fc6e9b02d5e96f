// SPDX-License-Identifier: GPL-3.0-or-later
// The car list: persons per car for up to 100 cars, and what the statistics
// make of it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "copytext.h"
#include "numtext.h"

namespace belegung {

inline constexpr int kPlaetze = 100;
inline constexpr const char* kListeVoll = "Es können höchstens 100 PKW gespeichert werden";

// A save into a full list, refused; the frame reports it like a failed click.
class ListeVoll : public numtext::Refusal {
public:
    ListeVoll() : numtext::Refusal(kListeVoll) {}
};

// Slots 1 to N - 1 hold the saved cars in saving order, slots N to 100 are 0.
struct PkwListe {
    std::array<numtext::Integer, kPlaetze> platz{};  // slot i at index i - 1
    numtext::Integer N = 1;

    numtext::Integer operator[](int i) const { return platz.at(static_cast<std::size_t>(i - 1)); }
};

// The empty list: N = 1, every slot 0.
void Zuruecksetzen(PkwListe& liste);

// Saves v as car N and counts N up; a full list refuses with ListeVoll and
// stays as it is.
void Speichern(PkwListe& liste, numtext::Integer v);

struct Verteilung {
    numtext::Integer autos = 0;                  // saved cars
    std::int64_t summe = 0;                      // exact: 100 cars cannot leave 64 bits
    std::array<numtext::Integer, 8> anzahl{};    // anzahl[k - 1]: cars with exactly k persons

    numtext::Integer mit(int k) const { return anzahl.at(static_cast<std::size_t>(k - 1)); }
};

// Sum and counts of 1 to 8 persons over the saved cars; other values count
// in the sum only.
Verteilung Auswerten(const PkwListe& liste);

// The sum divided by the number of saved cars; with no car saved, 0 / 0 is
// the invalid operation (ArithmeticError).
numtext::Real Durchschnitt(const Verteilung& verteilung);

// Where the list draws car i: x = 150 + 15 i, in the line at y 80.
inline constexpr int kListeY = 80;
constexpr int ListeX(int i) { return 150 + 15 * i; }

// The drawn list as text: a line for each car drawn, in the order of the
// cars, its number (from its column) and, after a tab, its persons as drawn.
// Example: 2 and 3 drawn for cars 1 and 2 give "1\t2\n2\t3\n".
std::string ListeAlsText(std::span<const copytext::TextAt> gezeichnet);

}  // namespace belegung
