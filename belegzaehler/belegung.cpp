// SPDX-License-Identifier: GPL-3.0-or-later
#include "belegung.h"

#include <map>

namespace belegung {

using numtext::Integer;
using numtext::Real;

void Zuruecksetzen(PkwListe& liste) {
    liste.N = 1;
    liste.platz.fill(0);
}

void Speichern(PkwListe& liste, Integer v) {
    // Tested before the write, so a refusal changes nothing. N reaches 101 once all slots are
    // taken, and index N - 1 = 100 would then lie past the array.
    if (liste.N < 1 || liste.N > kPlaetze) throw ListeVoll();
    liste.platz[static_cast<std::size_t>(liste.N - 1)] = v;
    ++liste.N;
}

Verteilung Auswerten(const PkwListe& liste) {
    Verteilung v;
    // N is the next free slot: N = 4 means three saved cars.
    v.autos = liste.N - 1;
    for (int i = 1; i < liste.N; ++i) {
        const Integer personen = liste[i];
        v.summe += personen;
        // The range test also keeps the index within 0 to 7; a saved 0 or 12 gets no count.
        if (personen >= 1 && personen <= 8) ++v.anzahl[static_cast<std::size_t>(personen - 1)];
    }
    return v;
}

Real Durchschnitt(const Verteilung& verteilung) {
    // |summe| < 2^38: exact as a double.
    return Real(static_cast<double>(verteilung.summe)) / numtext::ToReal(verteilung.autos);
}

std::string ListeAlsText(std::span<const copytext::TextAt> gezeichnet) {
    std::map<int, std::string> autos;  // the persons by car number
    for (const copytext::TextAt& text : gezeichnet) {
        // The division truncates, so x = 172 also gives 1; comparing with ListeX(1) = 165 below
        // rejects it. Drawing the list again overwrites the same entries, leaving one line per
        // car.
        const int i = (text.x - ListeX(0)) / (ListeX(1) - ListeX(0));
        if (text.y == kListeY && i >= 1 && text.x == ListeX(i)) autos[i] = text.text;
    }
    std::string out;
    for (const auto& [i, personen] : autos) out += std::to_string(i) + '\t' + personen + '\n';
    return out;
}

}  // namespace belegung
