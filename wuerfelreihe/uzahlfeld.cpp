// SPDX-License-Identifier: GPL-3.0-or-later
#include "uzahlfeld.h"

#include <utility>

#include "numtext.h"

using namespace frame;
using namespace numtext;

namespace {

// The names of the three edit fields must stay equal to those the header passes to edit().
// ZeilenAlsText rebuilds the copied lines from the positions at which zeichnen draws, so both rest
// on the constants of wuerfelfeld.
Window fzahlfeld() {
    // For the two result fields, which baktionClick fills; ezahl stays open for typing.
    const Settings ausgabe{.background = Yellow, .readOnly = true};
    return {
        .name = "fzahlfeld",
        .className = "Tfzahlfeld",
        .caption = "Zahlenfeld - LK",
        .left = 192, .top = 107, .width = 642, .height = 349,
        .controls = {
            // name        kind               left top  width height tab  text
            {"lzahl",     Kind::Label,        456, 160, 71,  13,  NoTab, "Zahl eingeben:"},
            {"Label1",    Kind::Label,        488, 216, 40,  13,  NoTab, "Position:"},
            {"Label2",    Kind::Label,        448, 240, 81,  13,  NoTab, "Zahl in der Liste?"},
            {"BitBtn1",   Kind::CloseButton,  520, 280, 89,  25,  0,     "S&chließen"},
            {"Memo1",     Kind::TextBox,      24,  16,  585, 113, 1,     "", {.lines = {
                "Das Zahlenfeld-Programm",
                "",
                "Nach dem Klick des Buttons AKTION wird eine Zahlenfeld, das vorher mit Würfelzahlen gefüllt wurde, mehrere Male auf ",
                "der Canvas ausgegeben. Wie diese Ausgabe aussehen könnte, zeigt Ihnen das fertige Formular auf dem Aufgabenblatt.",
                "Was zu tun ist, steht in den Kommentarzeilen im Quelltext. ",
                "Einige Aufgaben habe ich für Sie schon gelöst. Ich wünsche nun viel Erfolg bei der Bearbeitung der restlichen Prozeduren.",
                "",
                "Ihr Informatik-Lehrer M. Vorberg",
            }, .description = "Aufgabentext"}},
            {"baktion",   Kind::Button,       408, 280, 97,  25,  2,     "AKTION", {}, on(&Tfzahlfeld::baktionClick)},
            {"ezahl",     Kind::Edit,         536, 152, 73,  21,  3,     "0"},
            {"epos",      Kind::Edit,         536, 216, 73,  21,  4,     "-", ausgabe},
            {"eergebnis", Kind::Edit,         536, 240, 73,  21,  5,     "-", ausgabe},
        },
        .copyFormat = wuerfelfeld::ZeilenAlsText,
    };
}

}  // namespace

Tfzahlfeld::Tfzahlfeld(std::function<wuerfelfeld::Wuerfel()> wuerfelquelle)
    : Form(fzahlfeld()), wuerfelquelle_(std::move(wuerfelquelle)) {}

// Slots count from 1: slot 3 is read from index 2 and drawn at x = 80. The values are those feld_
// holds at the call, so the order of filling, drawing and sorting decides what appears.
void Tfzahlfeld::zeichnen(int y, const std::vector<int>& plaetze) {
    for (int i : plaetze) PutText(wuerfelfeld::Spalte(i), y, IntegerToText(feld_[static_cast<std::size_t>(i - 1)]));
}

void Tfzahlfeld::ausgeben() { zeichnen(wuerfelfeld::kReiheY, wuerfelfeld::AllePlaetze()); }

void Tfzahlfeld::gleicheAusgeben(Integer zahl) { zeichnen(wuerfelfeld::kGleicheY, wuerfelfeld::GleichePlaetze(feld_, zahl)); }

void Tfzahlfeld::geradeAusgeben() { zeichnen(wuerfelfeld::kGeradeY, wuerfelfeld::GeradePlaetze(feld_)); }

// Sorts feld_ itself, not a copy: the rolled order is lost afterwards, so whatever needs it has to
// run before.
void Tfzahlfeld::sortieren() {
    wuerfelfeld::Austauschsortieren(feld_);
    zeichnen(wuerfelfeld::kSortiertY, wuerfelfeld::AllePlaetze());
}

void Tfzahlfeld::baktionClick() {
    // Wipes the previous drawing before the input is read, so a refused number leaves no old lines
    // standing.
    RefreshWindow();
    wuerfelfeld::Wuerfel wuerfel = wuerfelquelle_();
    // A text that is no integer ends the click here, before feld_ is refilled. The number is not
    // limited to 1 to 6: a 7 matches no slot, leaves the line at y 170 empty and gives "NIL" with
    // position 0.
    const Integer zahl = TextToInteger(ezahl.text());
    wuerfelfeld::fuellen(feld_, wuerfel);
    ausgeben();
    gleicheAusgeben(zahl);
    geradeAusgeben();
    // Has to come before sortieren, since the position refers to the row as rolled. In a row
    // starting 5, 2 a search for 5 gives position 1; once sorted, the 2 would stand ahead of it.
    const wuerfelfeld::Fund fund = wuerfelfeld::suchen(feld_, wuerfelfeld::kPlaetze, zahl);
    sortieren();
    eergebnis.setText(fund.ergebnis);
    epos.setText(IntegerToText(fund.position));
}
