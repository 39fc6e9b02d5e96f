// SPDX-License-Identifier: GPL-3.0-or-later
#include "udoppel.h"

#include "jpeg.h"
#include "landscape_jpeg.h"
#include "numtext.h"
#include "verdopplung.h"

using namespace frame;
using namespace numtext;

namespace {

// Image1 spans 8 to 401 across and 8 to 225 down, a rectangle that holds all the other controls,
// so their positions are tied to the photograph's. DecodeJpegPicture is handed over as a function
// next to the JPEG bytes; it is not called here.
Window Form1() {
    return {
        .name = "Form1",
        .className = "TForm1",
        .caption = "Anzahl der Jahre bis zur Verdopplung",
        .left = 305, .top = 203, .width = 421, .height = 270,
        .controls = {
            // name        kind               left top  width height tab  text
            {"Image1",    Kind::Picture,      8,   8,   393, 217, NoTab, "", {.picture = {LandscapeJpeg(), DecodeJpegPicture}, .description = "Foto einer verschneiten Dorflandschaft"}},
            {"Label1",    Kind::Label,        80,  40,  149, 29,  NoTab, "Doppelkapital", {.font = Font{.pixelHeight = 24}, .color = Red}},
            {"Label2",    Kind::Label,        24,  104, 35,  13,  NoTab, "Kapital:"},
            {"Label3",    Kind::Label,        24,  136, 42,  13,  NoTab, "Zinssatz:"},
            {"Label4",    Kind::Label,        24,  168, 82,  13,  NoTab, "Anzahl der Jahre:"},
            {"ekapital",  Kind::Edit,         120, 104, 105, 21,  0,     "0"},
            {"ezinssatz", Kind::Edit,         120, 136, 105, 21,  1,     "0"},
            {"eanzahl",   Kind::Edit,         120, 168, 105, 21,  2,     "0"},
            {"Button1",   Kind::Button,       248, 136, 105, 25,  3,     "Berechnen", {}, on(&TForm1::Button1Click)},
            {"BitBtn1",   Kind::CloseButton,  248, 168, 105, 25,  4,     "S&chließen"},
        },
    };
}

}  // namespace

// The edit members are initialised after this base call and rely on it.
TForm1::TForm1() : Form(Form1()) {}

void TForm1::Button1Click() {
    const double K = TextToReal(ekapital.text());
    const double p = TextToReal(ezinssatz.text());
    // 100 at 100 % gives 2, since the 200 after one year is not yet above twice the start; a
    // negative capital gives 0. A Refusal, an ArithmeticError or a progress::Cancelled leaves this
    // statement before setText, so eanzahl keeps its old text.
    eanzahl.setText(IntegerToText(verdopplung::Verdopplungsjahre(K, p, clickProgress())));
}
