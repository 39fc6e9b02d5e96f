// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ugeld2.h"

#include "geldanlage.h"
#include "numtext.h"

using namespace frame;
using namespace numtext;

namespace {

// TabelleAlsText tells year, interest, capital and marks apart by the x at which bberechnenClick
// drew them, so it depends on the positions that Texte assigns.
Window fgeld2() {
    return {
        .name = "fgeld2",
        .className = "Tfgeld2",
        .caption = "Geld2",
        .left = 192, .top = 107, .width = 696, .height = 480,
        .controls = {
            // name         kind               left top  width height tab  text
            {"lthema",     Kind::Label,        32,  16,  151, 13,  NoTab, "Geldanlage über mehrere Jahre:"},
            {"lgkapital",  Kind::Label,        32,  48,  63,  13,  NoTab, "Grundkapital:"},
            {"lzinssatz",  Kind::Label,        32,  88,  39,  13,  NoTab, "Zinssatz"},
            {"llaufzeit",  Kind::Label,        32,  128, 40,  13,  NoTab, "Laufzeit:"},
            {"ekapital",   Kind::Edit,         112, 48,  97,  21,  0,     "-"},
            {"ezinssatz",  Kind::Edit,         112, 88,  97,  21,  1,     "-"},
            {"elaufzeit",  Kind::Edit,         112, 128, 97,  21,  2,     "-"},
            {"BitBtn1",    Kind::CloseButton,  240, 128, 105, 25,  3,     "S&chließen"},
            {"bberechnen", Kind::Button,       240, 88,  105, 25,  4,     "Berechnen", {}, on(&Tfgeld2::bberechnenClick)},
        },
        .copyFormat = geldanlage::TabelleAlsText,
    };
}

}  // namespace

Tfgeld2::Tfgeld2() : Form(fgeld2()) {
    // Nothing is drawn beyond this surface, so the window grows no larger.
    setMaximumSize(geldanlage::kGroessteFlaeche, geldanlage::kGroessteFlaeche);
}

void Tfgeld2::bberechnenClick() {
    // Comes first so that a click that fails later has still removed the old table.
    RefreshWindow();
    // The fields are converted from top to bottom, and the first one refused ends the click; with
    // x, y and z entered, only 'x' is reported.
    const double K = TextToReal(ekapital.text());
    const double p = TextToReal(ezinssatz.text());
    const Integer T = TextToInteger(elaufzeit.text());
    // Each visible year is drawn as soon as it is computed, so an overflow keeps the lines before
    // it: 1e300 at 9900 % over 9 years leaves three. Years past the visible ones are checked for
    // failure but never reach this callback.
    geldanlage::Zinstabelle(K, p, T, [this](const geldanlage::Zeile& zeile) {
        for (const geldanlage::Text& text : geldanlage::Texte(zeile)) PutText(text.x, text.y, text.text);
    }, clickProgress());
}
