// SPDX-License-Identifier: GPL-3.0-or-later
// The car list: saving up to 100 cars, the counts of 1 to 8 persons, the
// average over the exact sum, and the drawn list as text.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "belegung.h"
#include "failuremessage.h"

using namespace belegung;
using numtext::Integer;

namespace {

// Checks the car list without a window: values go in through Speichern, Auswerten turns the list
// into counts and a sum, and Durchschnitt divides that result. Each test resets its own list
// before use, so no state passes between tests. N is the next free slot, counted from 1, so it
// stands at 101 once all 100 slots are taken. The last test covers the way back, from drawn texts
// and their positions to lines of text.
constexpr Integer kMax = std::numeric_limits<Integer>::max();
constexpr Integer kMin = std::numeric_limits<Integer>::min();

// Speichern throws on the 101st value, so autos may hold at most 100.
PkwListe gespeichert(const std::vector<Integer>& autos) {
    PkwListe liste;
    Zuruecksetzen(liste);
    for (Integer v : autos) Speichern(liste, v);
    return liste;
}

struct Fall {
    const char* name;
    std::vector<Integer> autos;
    std::array<Integer, 8> anzahl;
    std::int64_t summe;
    double durchschnitt;
};

TEST(Belegung, CountsSumAndAverage) {
    // Values outside 1 to 8 still count as cars: 0 - 1 + 4 + 9 = 12 over four cars gives 3, though
    // only the 4 has a column. An empty {} for anzahl means eight zeros.
    const Fall faelle[] = {
        {"example", {2, 3, 3, 9}, {0, 1, 2, 0, 0, 0, 0, 0}, 17, 4.25},
        {"one car", {8}, {0, 0, 0, 0, 0, 0, 0, 1}, 8, 8},
        {"outside 1 to 8 only in the sum", {0, -1, 4, 9}, {0, 0, 0, 1, 0, 0, 0, 0}, 12, 3},
        {"every column", {1, 2, 3, 4, 5, 6, 7, 8, 8}, {1, 1, 1, 1, 1, 1, 1, 2}, 44, 44.0 / 9},
        {"largest values do not wrap", {kMax, kMax}, {}, 2 * std::int64_t{kMax}, kMax},
        {"smallest values do not wrap", {kMin, kMin, kMin}, {}, 3 * std::int64_t{kMin}, kMin},
        {"sum beyond 32 bits", {kMax, 1}, {1, 0, 0, 0, 0, 0, 0, 0}, std::int64_t{kMax} + 1, 1073741824},
        {"cancelling", {kMax, kMin, 1}, {1, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
    };
    for (const Fall& f : faelle) {
        const PkwListe liste = gespeichert(f.autos);
        const Verteilung v = Auswerten(liste);
        EXPECT_EQ(v.autos, static_cast<Integer>(f.autos.size())) << f.name;
        EXPECT_EQ(v.anzahl, f.anzahl) << f.name;
        for (int k = 1; k <= 8; ++k) EXPECT_EQ(v.mit(k), f.anzahl[static_cast<size_t>(k - 1)]) << f.name << " k " << k;
        EXPECT_EQ(v.summe, f.summe) << f.name;
        // Compared without tolerance: the average has to be the rounded quotient itself, as 44.0 /
        // 9 is.
        EXPECT_EQ(Durchschnitt(v).value(), f.durchschnitt) << f.name;
    }
}

TEST(Belegung, HundredSlotsInSavingOrderTheRestZero) {
    PkwListe liste;
    Zuruecksetzen(liste);
    for (Integer i = 1; i <= 100; ++i) {
        Speichern(liste, 1000 + i);
        EXPECT_EQ(liste.N, i + 1);
        // ASSERT ends the test at the first wrong slot, where EXPECT could report thousands.
        for (int j = 1; j <= 100; ++j) ASSERT_EQ(liste[j], j <= i ? 1000 + j : 0) << "after " << i << " saves, slot " << j;
    }
    const PkwListe voll = liste;
    for (Integer v : {5, 0, kMax}) {
        EXPECT_EQ(testsupport::FailureMessage([&] { Speichern(liste, v); }), "Es können höchstens 100 PKW gespeichert werden");
        EXPECT_EQ(liste.N, 101);
        EXPECT_EQ(liste.platz, voll.platz);
    }
    // The messages above say nothing about the exception's type, so it is checked here.
    EXPECT_THROW(Speichern(liste, 5), ListeVoll);
    EXPECT_EQ(Auswerten(liste).autos, 100);
    // The cars hold 1001 to 1100: 100 times 1000, plus 1 + 2 + ... + 100 = 5050.
    EXPECT_EQ(Auswerten(liste).summe, 100 * 1000 + 5050);
}

TEST(Belegung, NoCarSavedIsAnInvalidOperation) {
    const Verteilung v = Auswerten(gespeichert({}));
    EXPECT_EQ(v.autos, 0);
    EXPECT_EQ(v.summe, 0);
    EXPECT_EQ(v.anzahl, (std::array<Integer, 8>{}));
    EXPECT_EQ(testsupport::FailureMessage([&] { Durchschnitt(v); }), numtext::kInvalidOperation);
}

TEST(Belegung, ResetEmptiesAFullList) {
    // Round brackets give 100 sevens; braces would give the two values 100 and 7.
    PkwListe liste = gespeichert(std::vector<Integer>(100, 7));
    Zuruecksetzen(liste);
    EXPECT_EQ(liste.N, 1);
    EXPECT_EQ(liste.platz, (std::array<Integer, kPlaetze>{}));
    Speichern(liste, 3);
    EXPECT_EQ(liste[1], 3);
    EXPECT_EQ(Auswerten(liste).mit(3), 1);
    EXPECT_EQ(Auswerten(liste).mit(7), 0);
}

// The list as the window draws it: car i's persons at ListeX(i) in the line at y 80.
std::vector<copytext::TextAt> gezeichnet(const std::vector<std::pair<int, std::string>>& autos) {
    std::vector<copytext::TextAt> texte;
    for (const auto& [i, personen] : autos) texte.push_back({ListeX(i), kListeY, personen});
    return texte;
}

TEST(ListeAlsText, OneCarALine) {
    struct ListenFall {
        const char* name;
        std::vector<copytext::TextAt> texte;
        std::string text;
    } const faelle[] = {
        {"nothing drawn", {}, ""},
        {"example", gezeichnet({{1, "2"}, {2, "3"}, {3, "3"}, {4, "9"}}), "1\t2\n2\t3\n3\t3\n4\t9\n"},
        {"texts as drawn", gezeichnet({{1, "0"}, {2, "-1"}, {3, "-2147483648"}}), "1\t0\n2\t-1\n3\t-2147483648\n"},
        {"in the order of the cars", gezeichnet({{3, "5"}, {1, "2"}, {2, "7"}}), "1\t2\n2\t7\n3\t5\n"},
        {"drawn again: once", gezeichnet({{1, "2"}, {2, "7"}, {1, "2"}, {2, "7"}, {3, "4"}}), "1\t2\n2\t7\n3\t4\n"},
        {"the hundredth car", gezeichnet({{100, "8"}}), "100\t8\n"},
    };
    for (const ListenFall& f : faelle) EXPECT_EQ(ListeAlsText(f.texte), f.text) << f.name;
}

}  // namespace
