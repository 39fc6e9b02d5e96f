// SPDX-License-Identifier: GPL-3.0-or-later
#include "uschaltjahr.h"

#include "numtext.h"
#include "schaltjahr.h"

using namespace frame;
using namespace numtext;

namespace {

// Builds the window as plain data for the Form constructor. The tab column runs ejz, BitBtn1,
// bberechnen, eergebnis, which is neither the order of the rows' positions nor left to right, so
// moving a control does not change its tab number.
Window fschaltjahr() {
    return {
        .name = "fschaltjahr",
        .className = "Tfschaltjahr",
        .caption = "Schaltjahr",
        .left = 192, .top = 107, .width = 380, .height = 175,
        .controls = {
            // name         kind               left top  width height tab  text
            {"lthema",     Kind::Label,        88,  16,  162, 24,  NoTab, "Schaltjahrprüfung",
             {.font = Font{.face = "Times New Roman", .pixelHeight = 21, .bold = true}, .color = Red}},
            {"ljz",        Kind::Label,        24,  56,  53,  13,  NoTab, "Jahreszahl:"},
            {"ejz",        Kind::Edit,         96,  56,  65,  21,  0,     "0000"},
            {"BitBtn1",    Kind::CloseButton,  232, 96,  105, 25,  1,     "&Schließen"},
            {"bberechnen", Kind::Button,       24,  96,  105, 25,  2,     "Berechnen", {}, on(&Tfschaltjahr::bberechnenClick)},
            {"eergebnis",  Kind::Edit,         192, 56,  145, 21,  3,     "-", {.description = "Ergebnis"}},
        },
    };
}

}  // namespace

// The base takes the window description before the edit members are initialised, so edit() in
// their initialisers runs on a Form that already has its controls' rows.
Tfschaltjahr::Tfschaltjahr() : Form(fschaltjahr()) {}

void Tfschaltjahr::bberechnenClick() {
    const Integer j = TextToInteger(ejz.text());
    // The sentence is one of the constants in schaltjahr.h, which live as long as the program, so
    // nothing has to be freed here.
    eergebnis.setText(schaltjahr::Schaltjahrtext(j));
}
