// SPDX-License-Identifier: GPL-3.0-or-later
// Grid cells as the clipboard gets them: tab-separated lines of the selected
// rectangle, or of all cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "copytext.h"

using copytext::GridText;
using copytext::TabLines;

namespace {

using Zellen = std::vector<std::vector<std::string>>;
using Auswahl = std::vector<std::vector<bool>>;

// The GridText rows that share these cells have two rows of three, so their auswahl is two by
// three as well, one bool for each cell.
const Zellen kTabelle{{"Personenzahl", "1", "2"}, {"PKW-Zahl", "0", "3"}};

}  // namespace

TEST(TabLines, CellsByTabsRowsByLines) {
    EXPECT_EQ(TabLines({}), "");
    EXPECT_EQ(TabLines({{"a"}}), "a\n");
    // Empty cells keep their tabs: "a", "", "b" gives two tabs in a row, and the last empty cell
    // of the second row leaves a tab right before the line break.
    EXPECT_EQ(TabLines({{"a", "", "b"}, {"", "c", ""}}), "a\t\tb\n\tc\t\n");
    // One row without cells still gives its line break, unlike no rows at all, which give the
    // empty string.
    EXPECT_EQ(TabLines({{}}), "\n");
}

TEST(GridText, SelectedRectangleOrAll) {
    struct Fall {
        const char* name;
        Zellen zellen;
        Auswahl auswahl;
        std::string text;
    } const faelle[] = {
        {"none selected: all", kTabelle, {{false, false, false}, {false, false, false}},
         "Personenzahl\t1\t2\nPKW-Zahl\t0\t3\n"},
        {"one cell", kTabelle, {{false, false, false}, {false, false, true}}, "3\n"},
        {"a row", kTabelle, {{true, true, true}, {false, false, false}}, "Personenzahl\t1\t2\n"},
        {"a block", kTabelle, {{false, true, true}, {false, true, true}}, "1\t2\n0\t3\n"},
        {"gaps in the rectangle empty", kTabelle, {{true, false, false}, {false, false, true}},
         "Personenzahl\t\t\n\t\t3\n"},
        {"all empty: nothing", Zellen{{"", ""}, {"", ""}}, {{false, false}, {false, false}}, ""},
        {"the selected cells empty: nothing", Zellen{{"a", ""}, {"b", ""}}, {{false, true}, {false, true}}, ""},
        {"no cells", Zellen{}, Auswahl{}, ""},
    };
    // EXPECT_EQ lets the remaining rows run after a mismatch, and f.name tells which row failed.
    for (const Fall& f : faelle) EXPECT_EQ(GridText(f.zellen, f.auswahl), f.text) << f.name;
}
