// SPDX-License-Identifier: GPL-3.0-or-later
#include "wuerfelfeld.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <utility>

namespace wuerfelfeld {

using numtext::Integer;

namespace {

// Expects a slot from 1 to kPlaetze; a 0 would wrap round to a huge index.
std::size_t Index(int platz) { return static_cast<std::size_t>(platz - 1); }

}  // namespace

Wuerfel UhrWuerfel() {
    static std::uint32_t gemacht = 0;
    const auto steady = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const auto system = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    // seed_seq works on 32-bit words, so each 64-bit clock count goes in as two halves. The
    // counter enters as 0 for the first generator, 1 for the second, and keeps the seeds apart
    // even where both clocks read the same.
    std::seed_seq saat{static_cast<std::uint32_t>(steady), static_cast<std::uint32_t>(steady >> 32),
                       static_cast<std::uint32_t>(system), static_cast<std::uint32_t>(system >> 32), gemacht++};
    return Wuerfel(saat);
}

void fuellen(Zahlfeld& feld, Wuerfel& wuerfel) {
    for (Integer& platz : feld) platz = Augenzahl(wuerfel);
}

std::vector<int> AllePlaetze() {
    std::vector<int> plaetze;
    for (int i = 1; i <= kPlaetze; ++i) plaetze.push_back(i);
    return plaetze;
}

std::vector<int> GleichePlaetze(const Zahlfeld& feld, Integer zahl) {
    std::vector<int> plaetze;
    for (int i = 1; i <= kPlaetze; ++i)
        if (feld[Index(i)] == zahl) plaetze.push_back(i);
    return plaetze;
}

std::vector<int> GeradePlaetze(const Zahlfeld& feld) {
    std::vector<int> plaetze;
    for (int i = 1; i <= kPlaetze; ++i)
        if (feld[Index(i)] % 2 == 0) plaetze.push_back(i);
    return plaetze;
}

Fund suchen(const Zahlfeld& feld, int anzahl, Integer zahl) {
    // An anzahl above 20 is cut to the row; 0 or less searches nothing and gives "NIL" with 0.
    const int bis = std::min(anzahl, kPlaetze);
    for (int i = 1; i <= bis; ++i)
        if (feld[Index(i)] == zahl) return {"Vorhanden", i};
    return {"NIL", 0};
}

// After the pass for i, slot i holds the smallest value of slots i to 20. On the values 3, 1, 2
// the first pass gives 1, 3, 2 and the second 1, 2, 3. Equal values are not swapped.
void Austauschsortieren(Zahlfeld& feld) {
    for (int i = 1; i < kPlaetze; ++i)
        for (int j = i + 1; j <= kPlaetze; ++j)
            if (feld[Index(i)] > feld[Index(j)]) std::swap(feld[Index(i)], feld[Index(j)]);
}

std::string ZeilenAlsText(std::span<const copytext::TextAt> gezeichnet) {
    // Ordered by line number, so the last key is the lowest line drawn.
    std::map<int, std::array<std::string, kPlaetze>> zeilen;  // by their number from the top, 0 at y 150
    for (const copytext::TextAt& text : gezeichnet) {
        const int abstand = text.y - kReiheY, spaltenabstand = Spalte(1) - Spalte(0);
        // The division truncates: x = 80 gives slot 3, but so does x = 85. Comparing x with
        // Spalte(platz) below drops the second, as it does any text that is off the columns.
        const int platz = (text.x - Spalte(0)) / spaltenabstand;
        if (abstand < 0 || abstand % kZeilenabstand != 0 || platz < 1 || platz > kPlaetze || text.x != Spalte(platz))
            continue;
        zeilen[abstand / kZeilenabstand][Index(platz)] = text.text;
    }
    std::string out;
    if (zeilen.empty()) return out;
    const int letzte = zeilen.rbegin()->first;
    for (int zeile = 0; zeile <= letzte; ++zeile) {
        const auto gefunden = zeilen.find(zeile);
        if (gefunden != zeilen.end()) {
            const std::array<std::string, kPlaetze>& zahlen = gefunden->second;
            // Only empty slots at the end are cut; those between numbers keep their tab.
            int bis = kPlaetze;  // the last slot with a number, counted from 1
            while (bis > 0 && zahlen[Index(bis)].empty()) --bis;
            for (int platz = 1; platz <= bis; ++platz) {
                if (platz > 1) out += '\t';
                out += zahlen[Index(platz)];
            }
        }
        out += '\n';
    }
    return out;
}

}  // namespace wuerfelfeld
