// SPDX-License-Identifier: GPL-3.0-or-later
#include "upersonen.h"

#include "numtext.h"

using namespace frame;
using namespace numtext;

namespace {

// Describes the window as data: controls, tab order, click handlers and the format for copying the
// drawn list. The names lNr, epersonen, tstatistik and eds must match the strings with which the
// members of Tfpersonen look up their controls.
Window fpersonen() {
    const Font thema{.pixelHeight = 16, .bold = true};
    // Column 0 holds the row headings and columns 1 to 8 the person counts, hence nine widths.
    // They add up to 406 and the rows to 51, which fits the grid's 417 by 57.
    const GridLayout statistik{
        .columnWidths = {80, 43, 41, 41, 40, 38, 40, 41, 42},
        .rowHeights = {24, 27},
    };
    return {
        .name = "fpersonen",
        .className = "Tfpersonen",
        .caption = "Personenzähler",
        .left = 392, .top = 137, .width = 474, .height = 348,
        .controls = {
            // name             kind               left top  width height tab  text
            {"lthema",         Kind::Label,        24,  8,   289, 20,  NoTab, "Anzahl der Personen pro PKW (1..8)", {.font = thema, .color = Blue}},
            {"lpersonen",      Kind::Label,        128, 48,  67,  13,  NoTab, "Personenzahl:"},
            {"lPkwNr",         Kind::Label,        24,  48,  56,  13,  NoTab, "für Pkw-Nr.:"},
            {"lNr",            Kind::Label,        96,  48,  6,   13,  NoTab, "1", {.selectable = true}},
            {"lds",            Kind::Label,        24,  232, 234, 13,  NoTab, "Durchschnittliche PKW-Besetzung (in Personen) :"},
            {"BitBtn1",        Kind::CloseButton,  344, 272, 97,  25,  0,     "S&chließen"},
            {"epersonen",      Kind::Edit,         208, 40,  73,  21,  1,     "0"},
            {"bspeichern",     Kind::Button,       296, 40,  73,  25,  2,     "Speichern", {}, on(&Tfpersonen::bspeichernClick)},
            {"bpersonenliste", Kind::Button,       24,  72,  113, 33,  3,     "Personenliste", {}, on(&Tfpersonen::bpersonenlisteClick)},
            {"bstatistik",     Kind::Button,       24,  112, 113, 33,  4,     "Statistische Verteilung", {}, on(&Tfpersonen::bstatistikClick)},
            {"tstatistik",     Kind::StringGrid,   24,  152, 417, 57,  5,     "", {.grid = statistik, .description = "Statistische Verteilung"}},
            {"eds",            Kind::Edit,         272, 224, 73,  21,  6,     "0"},
        },
        .onCreate = on(&Tfpersonen::FormCreate),
        .copyFormat = belegung::ListeAlsText,
    };
}

}  // namespace

// The base class is built before the members, so the description is in place when lNr, epersonen
// and the others look up their controls.
Tfpersonen::Tfpersonen() : Form(fpersonen()) {}

void Tfpersonen::FormCreate() { belegung::Zuruecksetzen(pkw_); }

void Tfpersonen::bspeichernClick() {
    // A text that is refused here ends the click before the list or the label changes.
    const Integer v = TextToInteger(epersonen.text());
    // The value is not limited to the 1 to 8 of the heading; a 12 is saved too and later counts in
    // the sum alone.
    belegung::Speichern(pkw_, v);
    // N has already moved on, so the label names the car to be entered next: 2 after the first
    // save, 101 after the hundredth.
    lNr.setCaption(IntegerToText(pkw_.N));
}

void Tfpersonen::bpersonenlisteClick() {
    // Car 1 lands at x = 165 and car 100 at x = 1650. ListeAlsText recovers the car numbers from
    // these positions, so both must keep using ListeX and kListeY. An empty list draws nothing.
    for (int i = 1; i < pkw_.N; ++i) PutText(belegung::ListeX(i), belegung::kListeY, IntegerToText(pkw_[i]));
}

void Tfpersonen::bstatistikClick() {
    const belegung::Verteilung verteilung = belegung::Auswerten(pkw_);
    tstatistik.setCell(0, 0, "Personenzahl");
    tstatistik.setCell(1, 0, "PKW-Zahl");
    for (int k = 1; k <= 8; ++k) tstatistik.setCell(0, k, IntegerToText(k));
    for (int k = 1; k <= 8; ++k) tstatistik.setCell(1, k, IntegerToText(verteilung.mit(k)));
    // Comes after the grid is filled because it throws when no car is saved: the grid then shows
    // zeros and eds keeps its former text.
    const Real A = belegung::Durchschnitt(verteilung);
    eds.setText(RealToGroupedText(A, kPrecision, kAverageDecimals));
}
