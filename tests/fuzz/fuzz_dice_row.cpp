// SPDX-License-Identifier: GPL-3.0-or-later
// wuerfelreihe's row: the number from the text of its field, the slots to
// search from a second text (all 20 where it is no number), and the row
// from the rest of the input: 20 arbitrary integers where it holds 80
// bytes, else dice thrown by a generator seeded from those bytes. Search
// and filters against std::find and plain loops, the exchange sort against
// std::sort.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "fuzzfields.h"
#include "wuerfelfeld.h"

using namespace fuzzfields;
using numtext::Integer;
using wuerfelfeld::kPlaetze;
using wuerfelfeld::Zahlfeld;

namespace {

std::vector<int> SlotsWhere(const Zahlfeld& feld, bool (*holds)(Integer, Integer), Integer zahl) {
    std::vector<int> slots;
    for (int i = 0; i < kPlaetze; ++i)
        if (holds(feld[static_cast<std::size_t>(i)], zahl)) slots.push_back(i + 1);
    return slots;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto fields = Fields<3>(data, size);
    const std::string_view zahlText = fields[0], anzahlText = fields[1], rest = fields[2];
    Integer zahl = 0;
    const Outcome read = Click([&] { zahl = numtext::TextToInteger(zahlText); });
    if (!read.done()) {
        Check(QuotesText(read, zahlText, "ist kein gültiger Integerwert"), "the field fails only to be read");
        return 0;
    }
    Integer anzahl = kPlaetze;
    Click([&] { anzahl = numtext::TextToInteger(anzahlText); });

    Zahlfeld feld{};
    if (rest.size() >= sizeof feld) {
        std::memcpy(feld.data(), rest.data(), sizeof feld);
    } else {
        std::seed_seq seeds(rest.begin(), rest.end());
        wuerfelfeld::Wuerfel wuerfel(seeds);
        wuerfelfeld::fuellen(feld, wuerfel);
        Check(std::all_of(feld.begin(), feld.end(), [](Integer v) { return v >= 1 && v <= 6; }), "dice show 1 to 6");
    }

    Check(wuerfelfeld::GleichePlaetze(feld, zahl) == SlotsWhere(feld, [](Integer v, Integer z) { return v == z; }, zahl),
          "the slots holding the number");
    Check(wuerfelfeld::GeradePlaetze(feld) == SlotsWhere(feld, [](Integer v, Integer) { return v % 2 == 0; }, 0),
          "the slots holding even numbers");

    const auto searched = feld.begin() + std::clamp(anzahl, 0, kPlaetze);
    const auto found = std::find(feld.begin(), searched, zahl);
    const wuerfelfeld::Fund fund = wuerfelfeld::suchen(feld, anzahl, zahl);
    if (found == searched) {
        Check(fund.ergebnis == "NIL" && fund.position == 0, "not found: NIL at 0");
    } else {
        Check(fund.ergebnis == "Vorhanden" && fund.position == found - feld.begin() + 1, "found at its first slot");
    }

    Zahlfeld sorted = feld;
    std::sort(sorted.begin(), sorted.end());
    wuerfelfeld::Austauschsortieren(feld);
    Check(feld == sorted, "the exchange sort is the ascending order of the same numbers");
    return 0;
}
