// SPDX-License-Identifier: GPL-3.0-or-later
// belegzaehler's car list driven by a script of clicks, one a line: "?" asks
// for the statistics, "!" empties the list, any other line is the text of
// the persons field saved. After every click the list holds the saved cars
// in order and zeros behind them, with 1 <= N <= 101; a full list refuses;
// the statistics are the literal counts, sum and quotient of a plain list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "belegung.h"
#include "fuzzfields.h"

using namespace fuzzfields;
using numtext::Integer;

namespace {

void CheckList(const belegung::PkwListe& liste, const std::vector<Integer>& saved) {
    Check(liste.N >= 1 && liste.N <= belegung::kPlaetze + 1, "1 <= N <= 101");
    Check(static_cast<std::size_t>(liste.N - 1) == saved.size(), "N is one more than the cars saved");
    Check(std::equal(saved.begin(), saved.end(), liste.platz.begin()), "the cars in saving order");
    Check(std::all_of(liste.platz.begin() + static_cast<std::ptrdiff_t>(saved.size()), liste.platz.end(),
                      [](Integer v) { return v == 0; }),
          "the slots from N on are 0");
}

void CheckStatistics(const belegung::PkwListe& liste, const std::vector<Integer>& saved) {
    const belegung::Verteilung verteilung = belegung::Auswerten(liste);
    std::int64_t sum = 0;
    for (Integer v : saved) sum += v;
    Check(verteilung.autos == static_cast<Integer>(saved.size()), "the number of cars");
    Check(verteilung.summe == sum, "the exact sum");
    for (int k = 1; k <= 8; ++k)
        Check(verteilung.mit(k) == std::count(saved.begin(), saved.end(), k), "the cars with k persons");

    double average = 0;
    const Outcome quotient = Click([&] { average = belegung::Durchschnitt(verteilung).value(); });
    if (saved.empty()) {
        Check(quotient.failed(numtext::kInvalidOperation), "no car: 0 / 0 is invalid");
    } else {
        Check(quotient.done() && average == static_cast<double>(sum) / static_cast<double>(saved.size()),
              "the sum over the number of cars");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    belegung::PkwListe liste;
    belegung::Zuruecksetzen(liste);
    std::vector<Integer> saved;
    std::string_view script(reinterpret_cast<const char*>(data), size);
    while (!script.empty()) {
        const std::size_t end = script.find('\n');
        const std::string_view line = script.substr(0, end);
        script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);

        if (line == "?") {
            CheckStatistics(liste, saved);
        } else if (line == "!") {
            belegung::Zuruecksetzen(liste);
            saved.clear();
        } else {
            bool refused = false;
            const Outcome click = Click([&] {
                try {
                    belegung::Speichern(liste, numtext::TextToInteger(line));
                } catch (const belegung::ListeVoll& voll) {
                    refused = std::string_view(voll.what()) == belegung::kListeVoll;
                }
            });
            if (refused) {
                Check(saved.size() == belegung::kPlaetze, "only a full list refuses");
            } else if (click.done()) {
                Check(saved.size() < belegung::kPlaetze, "saved only into a list with room");
                saved.push_back(numtext::TextToInteger(line));
            } else {
                Check(QuotesText(click, line, "ist kein gültiger Integerwert"), "the field fails only to be read");
            }
        }
        CheckList(liste, saved);
    }
    return 0;
}
