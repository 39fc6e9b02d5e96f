// SPDX-License-Identifier: GPL-3.0-or-later
// The dice row: fair dice, the slots picked for drawing, the search, the
// exchange sort and the drawn lines as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "wuerfelfeld.h"

using namespace wuerfelfeld;
using numtext::Integer;

namespace {

// Hands out the words it was given, in turn.
struct Vorgabe {
    using result_type = std::uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xFFFFFFFFu; }
    std::vector<result_type> worte;
    std::size_t gezogen = 0;
    result_type operator()() { return worte.at(gezogen++); }
};

TEST(Augenzahl, SixEqualPartsOfTheWordsTheRestDrawnAgain) {
    struct Fall {
        std::vector<std::uint32_t> worte;
        Integer augen;
    } const faelle[] = {
        {{0}, 1},
        {{5}, 6},
        {{6}, 1},
        {{3499211612u}, 3},
        {{4294967291u}, 6},                   // the last word of the sixth part
        {{4294967292u, 7}, 2},                // the four words above it are drawn again
        {{4294967295u, 4294967294u, 4294967293u, 4294967292u, 9}, 4},
    };
    for (const Fall& f : faelle) {
        Vorgabe g{f.worte};
        EXPECT_EQ(Augenzahl(g), f.augen) << f.worte.front();
        EXPECT_EQ(g.gezogen, f.worte.size()) << f.worte.front();
    }
}

// The first twenty words of the Mersenne Twister from seed 5489, as
// published with the generator: 3499211612, 581869302, 3890346734, ...
TEST(Fuellen, RowFromAKnownSeed) {
    Wuerfel w(5489);
    Zahlfeld feld{};
    fuellen(feld, w);
    EXPECT_EQ(feld, (Zahlfeld{3, 1, 3, 6, 5, 2, 6, 6, 1, 2, 2, 6, 1, 1, 6, 1, 4, 5, 2, 5}));
}

// Many rows: every value equally often in every slot, and neighbouring
// slots independent (chi-square, far beyond chance at these bounds).
TEST(Fuellen, UniformAndIndependentOverManyRows) {
    constexpr int kReihen = 30000;
    Wuerfel w(20240601);
    std::array<std::array<int, 6>, kPlaetze> proPlatz{};
    std::array<std::array<int, 6>, 6> paare{};
    std::array<int, 6> gesamt{};
    Zahlfeld feld{};
    for (int r = 0; r < kReihen; ++r) {
        fuellen(feld, w);
        for (int i = 0; i < kPlaetze; ++i) {
            ASSERT_GE(feld[i], 1);
            ASSERT_LE(feld[i], 6);
            ++proPlatz[i][feld[i] - 1];
            ++gesamt[feld[i] - 1];
            if (i > 0) ++paare[feld[i - 1] - 1][feld[i] - 1];
        }
    }
    auto chiQuadrat = [](const auto& zaehler, double erwartet) {
        double chi = 0;
        for (int n : zaehler) chi += (n - erwartet) * (n - erwartet) / erwartet;
        return chi;
    };
    // 5 degrees of freedom: 25.7 is exceeded with probability 1e-4.
    EXPECT_LT(chiQuadrat(gesamt, kReihen * kPlaetze / 6.0), 25.7);
    for (int i = 0; i < kPlaetze; ++i) EXPECT_LT(chiQuadrat(proPlatz[i], kReihen / 6.0), 25.7) << "slot " << i + 1;
    // 35 degrees of freedom: 74.4 is exceeded with probability 1e-4.
    std::vector<int> alle;
    for (const auto& zeile : paare) alle.insert(alle.end(), zeile.begin(), zeile.end());
    EXPECT_LT(chiQuadrat(alle, kReihen * (kPlaetze - 1) / 36.0), 74.4);
}

// Generators taken one right after the other still start apart.
TEST(UhrWuerfel, EachGeneratorStartsElsewhere) {
    std::set<Zahlfeld> reihen;
    for (int i = 0; i < 200; ++i) {
        Wuerfel w = UhrWuerfel();
        Zahlfeld feld{};
        fuellen(feld, w);
        reihen.insert(feld);
    }
    EXPECT_EQ(reihen.size(), 200u);
}

const Zahlfeld kReihe{3, 1, 3, 6, 5, 2, 6, 6, 1, 2, 2, 6, 1, 1, 6, 1, 4, 5, 2, 5};

TEST(Plaetze, EqualAndEvenSlots) {
    struct Fall {
        Integer zahl;
        std::vector<int> plaetze;
    } const faelle[] = {
        {3, {1, 3}},
        {6, {4, 7, 8, 12, 15}},
        {4, {17}},
        {0, {}},
        {7, {}},
        {-3, {}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(GleichePlaetze(kReihe, f.zahl), f.plaetze) << f.zahl;
    EXPECT_EQ(GeradePlaetze(kReihe), (std::vector<int>{4, 6, 7, 8, 10, 11, 12, 15, 17, 19}));
    EXPECT_EQ(GeradePlaetze(Zahlfeld{1, 3, 5, 1, 3, 5, 1, 3, 5, 1, 3, 5, 1, 3, 5, 1, 3, 5, 1, 3}), std::vector<int>{});
    Zahlfeld negativ{};
    negativ.fill(-1);
    negativ[19] = -2;
    EXPECT_EQ(GeradePlaetze(negativ), std::vector<int>{20});
    EXPECT_EQ(GleichePlaetze(negativ, -1).size(), 19u);
}

TEST(Suchen, FirstMatchOrNil) {
    struct Fall {
        int anzahl;
        Integer zahl;
        const char* ergebnis;
        Integer position;
    } const faelle[] = {
        {20, 3, "Vorhanden", 1},   // also in slot 3: the first counts
        {20, 1, "Vorhanden", 2},
        {20, 4, "Vorhanden", 17},
        {20, 5, "Vorhanden", 5},
        {20, 0, "NIL", 0},
        {20, 7, "NIL", 0},
        {20, -1, "NIL", 0},
        {16, 4, "NIL", 0},         // only the first anzahl slots are searched
        {17, 4, "Vorhanden", 17},
        {1, 3, "Vorhanden", 1},
        {1, 1, "NIL", 0},
        {0, 3, "NIL", 0},
        {-5, 3, "NIL", 0},
        {1000, 4, "Vorhanden", 17},  // never past the row
        {1000, 9, "NIL", 0},
    };
    for (const Fall& f : faelle) {
        const Fund fund = suchen(kReihe, f.anzahl, f.zahl);
        EXPECT_EQ(fund.ergebnis, f.ergebnis) << f.anzahl << " " << f.zahl;
        EXPECT_EQ(fund.position, f.position) << f.anzahl << " " << f.zahl;
    }
}

TEST(Sortieren, Ascending) {
    constexpr Integer kMin = -2147483647 - 1;
    struct Fall {
        Zahlfeld vorher, nachher;
    } const faelle[] = {
        {kReihe, {1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 4, 5, 5, 5, 6, 6, 6, 6, 6}},
        {{6, 6, 6, 6, 6, 5, 5, 5, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1, 1}, {1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5, 5, 5, 6, 6, 6, 6, 6}},
        {{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}, {1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
        {{9, -4, 0, 2147483647, kMin, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 7},
         {kMin, -4, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 7, 9, 2147483647}},
    };
    for (const Fall& f : faelle) {
        Zahlfeld feld = f.vorher;
        Austauschsortieren(feld);
        EXPECT_EQ(feld, f.nachher) << f.vorher[0];
    }
}

// Over many drawn rows the sorted row is the drawn one in ascending order.
TEST(Sortieren, SameValuesInOrder) {
    Wuerfel w(7);
    for (int r = 0; r < 2000; ++r) {
        Zahlfeld feld{};
        fuellen(feld, w);
        Zahlfeld erwartet = feld;
        std::sort(erwartet.begin(), erwartet.end());
        Austauschsortieren(feld);
        ASSERT_EQ(feld, erwartet) << "row " << r;
    }
}

// The numbers of a line as the window draws them: the slot's value in its column.
std::vector<copytext::TextAt> gezeichnet(int y, const std::vector<std::pair<int, std::string>>& plaetze) {
    std::vector<copytext::TextAt> texte;
    for (const auto& [platz, zahl] : plaetze) texte.push_back({Spalte(platz), y, zahl});
    return texte;
}

std::vector<copytext::TextAt> verbunden(std::vector<std::vector<copytext::TextAt>> zeilen) {
    std::vector<copytext::TextAt> alle;
    for (const auto& zeile : zeilen) alle.insert(alle.end(), zeile.begin(), zeile.end());
    return alle;
}

TEST(ZeilenAlsText, EachNumberInTheColumnOfItsSlot) {
    std::vector<std::pair<int, std::string>> reihe;
    for (int platz = 1; platz <= kPlaetze; ++platz) reihe.push_back({platz, std::to_string(platz % 6 + 1)});
    const std::string reiheText = "2\t3\t4\t5\t6\t1\t2\t3\t4\t5\t6\t1\t2\t3\t4\t5\t6\t1\t2\t3\n";
    struct Fall {
        const char* name;
        std::vector<copytext::TextAt> texte;
        std::string text;
    } const faelle[] = {
        {"nothing drawn", {}, ""},
        {"a full row", gezeichnet(kReiheY, reihe), reiheText},
        {"gaps before, between and after", gezeichnet(kReiheY, {{2, "4"}, {5, "4"}}), "\t4\t\t\t4\n"},
        {"only the last slot", gezeichnet(kReiheY, {{20, "6"}}), std::string(19, '\t') + "6\n"},
        {"the four lines",
         verbunden({gezeichnet(kReiheY, reihe), gezeichnet(kGleicheY, {{5, "6"}, {11, "6"}}),
                    gezeichnet(kGeradeY, {{1, "2"}, {3, "4"}}), gezeichnet(kSortiertY, {{1, "1"}, {2, "1"}})}),
         reiheText + "\t\t\t\t6\t\t\t\t\t\t6\n2\t\t4\n1\t1\n"},
        {"an empty line between",
         verbunden({gezeichnet(kReiheY, {{1, "3"}}), gezeichnet(kGeradeY, {{2, "2"}}), gezeichnet(kSortiertY, {{1, "3"}})}),
         "3\n\n\t2\n3\n"},
        {"slots given out of order", gezeichnet(kReiheY, {{3, "1"}, {1, "2"}}), "2\t\t1\n"},
        {"texts as drawn", gezeichnet(kReiheY, {{1, "-12"}, {2, "2.147.483.647"}}), "-12\t2.147.483.647\n"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(ZeilenAlsText(f.texte), f.text) << f.name;
}

}  // namespace
