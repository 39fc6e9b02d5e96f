// SPDX-License-Identifier: GPL-3.0-or-later
#include "uraucher.h"

#include "krebsrisiko.h"
#include "numtext.h"

using namespace frame;
using namespace numtext;

namespace {

// The questions are separate labels, tied to their boxes only by sharing the same top value (24
// and 56), so a label and its box have to be moved together.
Window fraucher() {
    return {
        .name = "fraucher",
        .className = "Tfraucher",
        .caption = "Das Raucherproblem",
        .left = 192, .top = 107, .width = 342, .height = 230,
        .controls = {
            // name             kind               left top  width height tab  text
            {"lraucherfrage",  Kind::Label,        48,  24,  155, 13,  NoTab, "Sind Sie Raucher? ja=1/nein=0 :"},
            {"lsportlerfrage", Kind::Label,        48,  56,  150, 13,  NoTab, "Sind Sie Sportler? ja=1/nein=0 :"},
            {"lkrebs",         Kind::Label,        48,  96,  105, 13,  NoTab, "Ihr Krebsrisiko beträgt:"},
            {"eraucher",       Kind::Edit,         216, 24,  49,  21,  0,     "-"},
            {"esportler",      Kind::Edit,         216, 56,  49,  21,  1,     "-"},
            {"ekrebs",         Kind::Edit,         216, 96,  49,  21,  2,     "-"},
            {"bberechnen",     Kind::Button,       48,  144, 121, 25,  3,     "Auswertung", {}, on(&Tfraucher::bberechnenClick)},
            {"BitBtn1",        Kind::CloseButton,  192, 144, 113, 25,  4,     "&Schließen"},
        },
    };
}

}  // namespace

// The description goes to the base first, because the class's members are initialised only after
// it.
Tfraucher::Tfraucher() : Form(fraucher()) {}

// Both answers are converted before the result is set, so ekrebs changes only once each of them
// has become an Integer.
void Tfraucher::bberechnenClick() {
    const Integer r = TextToInteger(eraucher.text());
    const Integer s = TextToInteger(esportler.text());
    // The smoker's answer comes first. Both parameters are Integers, so a swap would still
    // compile, but answers 1 and 0 would then give "20%" instead of "60%".
    ekrebs.setText(krebsrisiko::Krebsrisiko(r, s));
}
