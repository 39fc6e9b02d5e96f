#include "uzahlfeld.h"

#include "numtext.h"

using namespace frame;
using namespace numtext;

namespace uzahlfeld {

Zahlfeld feld{};
std::function<Wuerfel()> Wuerfelquelle = UhrWuerfel;

namespace {

void zeichnen(Form& form, int y, const std::vector<int>& plaetze) {
    for (int i : plaetze) form.PutText(Spalte(i), y, IntegerToText(feld[static_cast<size_t>(i - 1)]));
}

std::vector<int> allePlaetze() {
    std::vector<int> plaetze;
    for (int i = 1; i <= kPlaetze; ++i) plaetze.push_back(i);
    return plaetze;
}

}  // namespace

void ausgeben(Form& form) { zeichnen(form, 150, allePlaetze()); }

void gleicheAusgeben(Form& form, Integer zahl) { zeichnen(form, 170, gleichePlaetze(feld, zahl)); }

void geradeAusgeben(Form& form) { zeichnen(form, 190, geradePlaetze(feld)); }

void sortieren(Form& form) {
    sortieren(feld);
    zeichnen(form, 210, allePlaetze());
}

}  // namespace uzahlfeld

namespace {

Window fzahlfeld() {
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
    };
}

}  // namespace

Tfzahlfeld::Tfzahlfeld() : Form(fzahlfeld()) {}

void Tfzahlfeld::baktionClick() {
    using namespace uzahlfeld;
    RefreshWindow();
    Wuerfel wuerfel = Wuerfelquelle();
    const Integer zahl = TextToInteger(ezahl.text());
    fuellen(feld, wuerfel);
    ausgeben(*this);
    gleicheAusgeben(*this, zahl);
    geradeAusgeben(*this);
    const Fund fund = suchen(feld, kPlaetze, zahl);
    sortieren(*this);
    eergebnis.setText(fund.ergebnis);
    epos.setText(IntegerToText(fund.position));
}
