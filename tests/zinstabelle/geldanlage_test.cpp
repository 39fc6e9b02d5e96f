// SPDX-License-Identifier: GPL-3.0-or-later
// The compound-interest table without its window: the years' lines, the
// bars' visible marks, the failures, and the check of the years no one sees.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <vector>

#include "failuremessage.h"
#include "geldanlage.h"
#include "scopedmarks.h"
#include "interest_year.h"

using namespace geldanlage;

namespace {

constexpr numtext::Integer kMaxInteger = std::numeric_limits<numtext::Integer>::max();

struct Tabelle {
    std::vector<Zeile> zeilen;
    std::string fehler;  // empty without failure
};

Tabelle tabelle(double kapital, double zinssatz, numtext::Integer laufzeit) {
    Tabelle t;
    t.fehler = testsupport::FailureMessage([&] {
                   Zinstabelle(kapital, zinssatz, laufzeit, [&](const Zeile& z) { t.zeilen.push_back(z); });
               }).value_or("");
    return t;
}

std::string fehlerDerRestjahre(double start, double kapital, double zinssatz, std::int64_t jahre) {
    return testsupport::FailureMessage([&] { Restjahre(start, kapital, zinssatz, jahre); }).value_or("");
}

// The first year that fails when the years are run one by one, as the loop
// runs them (the checked year, then its growth); 0 for none up to `grenze`.
std::int64_t ersterFehler(double start, double kapital, double zinssatz, std::int64_t grenze) {
    for (std::int64_t jahr = 1; jahr <= grenze; ++jahr) {
        const auto fehler = testsupport::FailureMessage([&] {
            kapital = compound::CheckedYear(kapital, zinssatz).capital;
            WachstumPruefen(kapital, start);
        });
        if (fehler) return jahr;
    }
    return 0;
}

}  // namespace

TEST(Zinstabelle, LinesOfTheExample) {
    const testsupport::GermanMarks german;
    const Tabelle t = tabelle(1000, 10, 2);
    ASSERT_EQ(t.fehler, "");
    ASSERT_EQ(t.zeilen.size(), 2u);
    const struct {
        const char *jahr, *zinsen, *kapital;
        int marken;
    } erwartet[] = {{"1", "100,00", "1.100,00", 22}, {"2", "110,00", "1.210,00", 24}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(t.zeilen[i].jahr, static_cast<int>(i + 1));
        EXPECT_EQ(t.zeilen[i].jahrText, erwartet[i].jahr);
        EXPECT_EQ(t.zeilen[i].zinsText, erwartet[i].zinsen);
        EXPECT_EQ(t.zeilen[i].kapitalText, erwartet[i].kapital);
        EXPECT_EQ(t.zeilen[i].marken, erwartet[i].marken);
    }
}

TEST(Zinstabelle, SignsAndBars) {
    const testsupport::GermanMarks german;
    struct Fall {
        double kapital, zinssatz;
        const char *zinsen, *neu;
        int marken;
    };
    const Fall faelle[] = {
        {-1000, 10, "-100,00", "-1.100,00", 22},  // negative start, positive factor
        {100, -150, "-150,00", "-50,00", 0},      // turned negative: no marks
        {1000, -100, "-1.000,00", "0,00", 0},
        {1000, -4.9, "-49,00", "951,00", 19},     // 19,02 truncated
        {1, 0.0001, "0,00", "1,00", 20},
        {1, 1e302, "1E300", "1E300", kSichtbareMarken},
        {-1e-300, 1e10, "0,00", "0,00", kSichtbareMarken},  // a factor of 1e8, far beyond the edge
        {-1e-300, -1e10, "0,00", "0,00", 0},                // turned positive
    };
    for (const Fall& f : faelle) {
        const Tabelle t = tabelle(f.kapital, f.zinssatz, 1);
        ASSERT_EQ(t.zeilen.size(), 1u) << f.kapital << " at " << f.zinssatz << ": " << t.fehler;
        EXPECT_EQ(t.zeilen[0].zinsText, f.zinsen) << f.kapital << " at " << f.zinssatz;
        EXPECT_EQ(t.zeilen[0].kapitalText, f.neu) << f.kapital << " at " << f.zinssatz;
        EXPECT_EQ(t.zeilen[0].marken, f.marken) << f.kapital << " at " << f.zinssatz;
    }
}

TEST(Zinstabelle, VisibleMarksOfAGrowth) {
    const std::pair<double, int> faelle[] = {
        {-1e300, 0}, {-5, 0}, {-0.5, 0}, {0, 0}, {0.999, 0}, {1, 1}, {19.99, 19},
        {388.99, 388}, {389, 389}, {389.5, 389}, {1e10, 389}, {std::numeric_limits<double>::max(), 389},
    };
    for (const auto& [wachstum, marken] : faelle) EXPECT_EQ(SichtbareMarken(wachstum), marken) << wachstum;
    EXPECT_EQ(MarkenX(kSichtbareMarken), 4090);
    EXPECT_GE(MarkenX(kSichtbareMarken + 1), kGroessteFlaeche);
    EXPECT_EQ(ZeilenY(kSichtbareJahre), 4090);
    EXPECT_GE(ZeilenY(kSichtbareJahre + 1), kGroessteFlaeche);
}

TEST(Zinstabelle, LinesUpToTheLowerEdge) {
    const std::pair<numtext::Integer, size_t> faelle[] = {
        {-2147483647 - 1, 0}, {-1, 0}, {0, 0}, {1, 1}, {kSichtbareJahre, 197}, {kSichtbareJahre + 1, 197}, {kMaxInteger, 197},
    };
    for (const auto& [laufzeit, zeilen] : faelle) {
        const Tabelle t = tabelle(1000, 0, laufzeit);
        EXPECT_EQ(t.fehler, "") << laufzeit;
        EXPECT_EQ(t.zeilen.size(), zeilen) << laufzeit;
        if (!t.zeilen.empty()) {
            EXPECT_EQ(t.zeilen.back().jahrText, std::to_string(zeilen));
        }
    }
}

TEST(Zinstabelle, Failures) {
    struct Fall {
        double kapital, zinssatz;
        numtext::Integer laufzeit;
        size_t zeilen;
        const char* fehler;
    };
    const Fall faelle[] = {
        {0, 5, 1, 0, numtext::kInvalidOperation},  // 0 / 0 before anything of the first line
        {-0.0, -300, 3, 0, numtext::kInvalidOperation},
        {0, 5, 0, 0, ""},  // no year, no failure
        {1e300, 9900, 10, 3, numtext::kOverflow},         // K p passes the doubles in year 4
        {1.7e308, 10, 3, 0, numtext::kOverflow},          // K + z in year 1
        {-1e308, -300, 3, 0, numtext::kOverflow},          // sign turning: -1e308, then 2e308
        {5e-324, 1e100, 5, 3, numtext::kOverflow},        // K / K0 of 1e392 in year 4
        {1e-100, 1e156, 2, 1, numtext::kOverflow},        // K / K0 of 1e308, times 20 beyond
        {1e-100, 1e155, 2, 2, ""},                        // K / K0 of 1e306, times 20 fine
    };
    for (const Fall& f : faelle) {
        const Tabelle t = tabelle(f.kapital, f.zinssatz, f.laufzeit);
        EXPECT_EQ(t.fehler, f.fehler) << f.kapital << " at " << f.zinssatz;
        EXPECT_EQ(t.zeilen.size(), f.zeilen) << f.kapital << " at " << f.zinssatz;
    }
}

// The years below the lower edge are not drawn but still fail as the loop
// fails them: 1e300 at 8 % passes the doubles some 20 years after the last line.
TEST(Zinstabelle, OverflowBelowTheLowerEdge) {
    const std::int64_t jahr = ersterFehler(1e300, 1e300, 8, 1000);
    ASSERT_GT(jahr, kSichtbareJahre);
    const Tabelle davor = tabelle(1e300, 8, static_cast<numtext::Integer>(jahr - 1));
    EXPECT_EQ(davor.fehler, "");
    EXPECT_EQ(davor.zeilen.size(), 197u);
    const Tabelle bis = tabelle(1e300, 8, static_cast<numtext::Integer>(jahr));
    EXPECT_EQ(bis.fehler, numtext::kOverflow);
    EXPECT_EQ(bis.zeilen.size(), 197u);
}

// Capitals near the largest double at tiny rates, and just below -200 %,
// where the sign turns every year: the table of a term up to the year before
// the first overflow ends without failure, that of a term up to it with
// "Gleitkommaüberlauf", both after all 197 lines. The years were found by
// running the literal loop year by year in plain doubles (z := K * p / 100;
// K := K + z; K / K0 * 20, each checked for an infinite result) over up to
// 2147483647 years, a throwaway program taking up to a minute per case.
// The first three capitals and rates are those of the reported faults.
TEST(Zinstabelle, UnseenYearsOverflowInTheLoopsYear) {
    struct Fall {
        double kapital, zinssatz;
        numtext::Integer jahr;  // the first year that overflows
    };
    const Fall faelle[] = {
        {1.7976824163704715E308, 3.2643638828336206E-11, 18266720},
        {1.797496131751613E308, 3.2081025437230176E-11, 341626381},
        {8.988393787159615E305, -200.0000000000067, 119351207},  // K p
        {0x1.ffbf22aa92aebp+1023, 0x1.e3c8fd606ea4dp-35, 899991092},  // 5.5E-11 %
        {0x1.ffd9bb894368ap+1023, 0x1.410eb17585efcp-34, 399999250},  // 7.3E-11 %
        {0x1.fffffe63aed9dp+1023, 0x1.c25c268497682p-40, 3002401},    // 1.6E-12 %
        {0x1.fffffc82a58edp+1023, 0x1.c25c268497682p-40, 6505201},
        {0x1.fffff94a0363ep+1023, 0x1.c25c268497682p-44, 200159965},  // 1E-13 %
        {0x1.fffff5ef051f2p+1023, 0x1.6849b86a12b9bp-46, 1351079687}, // 2E-14 %
        {0x1.47ad12c893fe7p+1016, -0x1.9000000000046p+7, 605280160},  // -200 - 2E-12
        {0x1.47ad12c893cbfp+1016, -0x1.900000000042p+7, 39985479},    // -200 - 3E-11
        {0x1.46dca0711123bp+1016, -0x1.900000000897p+7, 250002646},   // -200 - 1E-9
        {0x1.45b84539becc3p+1016, -0x1.900000035afe5p+7, 6000002},    // -200 - 1E-7
        {0x1.465f34a9419f8p+1016, -0x1.9000000d6bf95p+7, 1000001},    // -200 - 4E-7
        {1e300, 2e-4, 9503603},  // the years gone through one by one
    };
    for (const Fall& f : faelle) {
        const Tabelle davor = tabelle(f.kapital, f.zinssatz, f.jahr - 1);
        EXPECT_EQ(davor.fehler, "") << f.kapital << " at " << f.zinssatz << " over " << f.jahr - 1;
        EXPECT_EQ(davor.zeilen.size(), 197u);
        const Tabelle bis = tabelle(f.kapital, f.zinssatz, f.jahr);
        EXPECT_EQ(bis.fehler, numtext::kOverflow) << f.kapital << " at " << f.zinssatz << " over " << f.jahr;
        EXPECT_EQ(bis.zeilen.size(), 197u);
    }
    // Near the largest double at 1.5E-14 % the loop never overflows within
    // the longest term (found the same way).
    EXPECT_EQ(tabelle(0x1.fffff6f569379p+1023, 0x1.1122155d6be72p-46, kMaxInteger).fehler, "");
}

// The progress hears of the lines handed on and of the unseen years done,
// against the whole term; a Cancelled thrown by it ends the table there.
TEST(Zinstabelle, ProgressAndCancel) {
    struct Bericht {
        std::int64_t erledigt = -1, gesamt = -1;
    };
    const auto abbrechen = [](Bericht& bericht) {
        return progress::Progress([&bericht](std::int64_t erledigt, std::int64_t gesamt) {
            bericht = {erledigt, gesamt};
            throw progress::Cancelled{};
        });
    };
    {
        // The third line takes longer than a report's interval: the report comes at the latest after it.
        Bericht bericht;
        progress::Progress progress = abbrechen(bericht);
        std::vector<Zeile> zeilen;
        const auto zeichnen = [&](const Zeile& z) {
            zeilen.push_back(z);
            if (z.jahr != 3) return;
            const auto bis = std::chrono::steady_clock::now() + 2 * progress::Progress::kInterval;
            while (std::chrono::steady_clock::now() < bis) {
            }
        };
        EXPECT_THROW(Zinstabelle(1000, 10, 50, zeichnen, progress), progress::Cancelled);
        EXPECT_EQ(bericht.gesamt, 50);
        EXPECT_EQ(bericht.erledigt, static_cast<std::int64_t>(zeilen.size()));
        EXPECT_LE(zeilen.size(), 3u);
    }
    {
        // 1E300 at 1E-5 % up to the loop's year of the overflow (found as
        // above): the bounds cannot tell it from the year before, so the
        // years are gone through, some hundred million of them. The visible
        // lines may take longer than a report's interval on a slow machine,
        // so reports from them are let pass; the first from beyond them ends it.
        Bericht bericht;
        progress::Progress progress([&bericht](std::int64_t erledigt, std::int64_t gesamt) {
            if (erledigt <= kSichtbareJahre) return;
            bericht = {erledigt, gesamt};
            throw progress::Cancelled{};
        });
        std::vector<Zeile> zeilen;
        EXPECT_THROW(Zinstabelle(1e300, 1e-5, 190071860, [&](const Zeile& z) { zeilen.push_back(z); }, progress),
                     progress::Cancelled);
        EXPECT_EQ(bericht.gesamt, 190071860);
        EXPECT_GT(bericht.erledigt, kSichtbareJahre);
        EXPECT_LT(bericht.erledigt, 190071860);
    }
}

// The remaining years' overflow agrees with the loop to the year: the last
// term without failure and the first with.
TEST(Restjahre, OverflowYearIsTheLoops) {
    struct Fall {
        double start, kapital, zinssatz;
    };
    const Fall faelle[] = {
        {1e300, 1e300, 10},         // K p passes first
        {1, 1, 1e6},                // K p, a large rate
        {1e300, 1e300, 1e-4},       // some 19 million years
        {1e306, 1e306, 1e-3},
        {1, 1e300, 0.01},           // capital and start apart
        {1e-300, 1e-300, 1},        // the growth times 20 passes first
        {1e-320, 1e-320, 3},        // a denormal start
        {-1, -1, -300},             // the sign turning every year
        {3, 3, -1e5},
        {1e300, 1e300, -200.001},   // turning, and growing slowly
        {1e100, 1e100, 7.5},
        {8.98846567431e305, 8.98846567431e305, -200.00000000000003},  // K p in year 507
    };
    for (const Fall& f : faelle) {
        const std::int64_t jahr = ersterFehler(f.start, f.kapital, f.zinssatz, 50'000'000);
        ASSERT_GT(jahr, 1) << f.kapital << " at " << f.zinssatz;
        EXPECT_EQ(fehlerDerRestjahre(f.start, f.kapital, f.zinssatz, jahr - 1), "") << f.kapital << " at " << f.zinssatz;
        EXPECT_EQ(fehlerDerRestjahre(f.start, f.kapital, f.zinssatz, jahr), numtext::kOverflow)
            << f.kapital << " at " << f.zinssatz;
    }
}

// Over the longest term: capitals that come back to an earlier value, that
// do not grow in magnitude, or grow too slowly to leave the doubles, end
// without failure; faster growth overflows. The first failure is kept.
TEST(Restjahre, LongestTerm) {
    struct Fall {
        double kapital, zinssatz;
        const char* fehler;
    };
    const Fall faelle[] = {
        {1000, 0, ""},
        {1000, -50, ""},      // down to 0
        {1000, -100, ""},     // 0 at once
        {1000, -150, ""},     // turning and shrinking
        {1000, -200, ""},     // turning between K and -K
        {1, 1e-15, ""},       // interest below half a unit: the capital stays
        {5e-324, 50, ""},     // half the smallest denormal rounds to 0
        {1, 1e-5, ""},        // about 7.1e9 years to the top
        {1e300, 1e-5, numtext::kOverflow},  // about 1.9e8 years
        {1, 0.01, numtext::kOverflow},      // about 7.1e6 years
        {1, 1e302, numtext::kOverflow},     // at once
        // Near -200 % the rounding moves the size of a capital whose sign
        // turns; these settle without failure (found by the literal loop).
        {33518, -200.00000000000003, ""},   // swings between K and -K
        {0x1.47ae147a78d88p+1016, -200, ""},
        {0x1.47ae147a78d88p+1016, -0x1.8fffffffffffdp+7, ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(fehlerDerRestjahre(f.kapital, f.kapital, f.zinssatz, kMaxInteger), f.fehler)
            << f.kapital << " at " << f.zinssatz;
    // A start of 0 fails in the first remaining year, as the loop does.
    EXPECT_EQ(fehlerDerRestjahre(0, 0, 5, kMaxInteger), numtext::kInvalidOperation);
}

namespace {

// A year's line as the window draws it: the marks of its bar, then year,
// interest and capital.
std::vector<copytext::TextAt> gezeichneteZeile(numtext::Integer jahr, const std::string& zinsen, const std::string& kapital,
                                            int marken) {
    const int y = ZeilenY(jahr);
    std::vector<copytext::TextAt> texte;
    for (int k = 1; k <= marken; ++k) texte.push_back({MarkenX(k), y, kMarke});
    texte.push_back({kJahrX, y, std::to_string(jahr)});
    texte.push_back({kZinsX, y, zinsen});
    texte.push_back({kKapitalX, y, kapital});
    return texte;
}

std::vector<copytext::TextAt> verbunden(std::vector<std::vector<copytext::TextAt>> zeilen) {
    std::vector<copytext::TextAt> alle;
    for (const auto& zeile : zeilen) alle.insert(alle.end(), zeile.begin(), zeile.end());
    return alle;
}

}  // namespace

TEST(TabelleAlsText, OneLineAYearWithItsMarks) {
    struct Fall {
        const char* name;
        std::vector<copytext::TextAt> gezeichnet;
        std::string text;
    } const faelle[] = {
        {"nothing drawn", {}, ""},
        {"the example",
         verbunden({gezeichneteZeile(1, "100,00", "1.100,00", 22), gezeichneteZeile(2, "110,00", "1.210,00", 24)}),
         "1\t100,00\t1.100,00\t22\n2\t110,00\t1.210,00\t24\n"},
        {"no marks", gezeichneteZeile(1, "-150,00", "-50,00", 0), "1\t-150,00\t-50,00\t0\n"},
        {"texts as drawn", gezeichneteZeile(3, "1E300", "-1,2345678E300", 389), "3\t1E300\t-1,2345678E300\t389\n"},
        {"in year order, however given",
         verbunden({gezeichneteZeile(12, "1,00", "2,00", 1), gezeichneteZeile(2, "3,00", "4,00", 2)}),
         "2\t3,00\t4,00\t2\n12\t1,00\t2,00\t1\n"},
        {"below the window's edge", gezeichneteZeile(197, "0,00", "1.000,00", 20), "197\t0,00\t1.000,00\t20\n"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(TabelleAlsText(f.gezeichnet), f.text) << f.name;
}
