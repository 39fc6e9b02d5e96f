// SPDX-License-Identifier: GPL-3.0-or-later
#include "ufunktest.h"

#include "numtext.h"

using namespace frame;
using namespace numtext;
using namespace funktionen;

namespace {

// One block of rows per function. A new function needs its rows here, an edit member with the same
// name string for each box, and a click method bound through on(). The boxes have no label of
// their own, so .description says what each one holds. Tab numbers do not follow the vertical
// position: the traffic-light row at top 360 has 15 to 17, ahead of the Partialsumme row at top
// 208 with 18 to 20.
Window ffunktest() {
    return {
        .name = "ffunktest",
        .className = "Tffunktest",
        .caption = "Funktionen Im Test",
        .left = 284, .top = 136, .width = 499, .height = 478,
        .controls = {
            // name               kind               left top  width height tab  text
            {"Label1",           Kind::Label,        32,  16,  249, 13,  NoTab, "Test-Projekt zum Thema Funktionen und Prozeduren"},
            {"Label2",           Kind::Label,        32,  56,  45,  13,  NoTab, "Eingaben"},
            {"Label3",           Kind::Label,        336, 56,  48,  13,  NoTab, "Ausgaben"},
            {"Label4",           Kind::Label,        184, 56,  91,  13,  NoTab, "Funktion ausführen"},
            {"BitBtn1",          Kind::CloseButton,  360, 400, 105, 25,  0,     "S&chließen"},
            {"el",               Kind::Edit,         32,  88,  41,  21,  1,     "0", {.description = "Länge"}},
            {"eb",               Kind::Edit,         72,  88,  41,  21,  2,     "0", {.description = "Breite"}},
            {"eh",               Kind::Edit,         112, 88,  41,  21,  3,     "0", {.description = "Höhe"}},
            {"bquadervolumen",   Kind::Button,       176, 88,  113, 25,  4,     "QuaderVolumen", {}, on(&Tffunktest::bquadervolumenClick)},
            {"ev",               Kind::Edit,         336, 88,  57,  21,  5,     "0", {.description = "Quadervolumen"}},
            {"eradius",          Kind::Edit,         32,  128, 41,  21,  6,     "0", {.description = "Radius"}},
            {"ehoehe",           Kind::Edit,         72,  128, 41,  21,  7,     "0", {.description = "Höhe"}},
            {"bzylvolumen",      Kind::Button,       176, 128, 113, 25,  8,     "ZylinderVolumen", {}, on(&Tffunktest::bzylvolumenClick)},
            {"ezylvolumen",      Kind::Edit,         336, 128, 57,  21,  9,     "0", {.description = "Zylindervolumen"}},
            {"es1",              Kind::Edit,         32,  168, 41,  21,  10,    "0", {.description = "Seite a"}},
            {"es2",              Kind::Edit,         72,  168, 41,  21,  11,    "0", {.description = "Seite b"}},
            {"es3",              Kind::Edit,         112, 168, 41,  21,  12,    "0", {.description = "Seite c"}},
            {"bdreieck",         Kind::Button,       176, 168, 113, 25,  13,    "DreiecksFläche", {}, on(&Tffunktest::bdreieckClick)},
            {"eflaeche",         Kind::Edit,         336, 168, 57,  21,  14,    "0", {.description = "Dreiecksfläche"}},
            {"eereignis",        Kind::Edit,         32,  360, 121, 21,  15,    "-", {.description = "Ampelfarbe"}},
            {"bereignis",        Kind::Button,       176, 360, 113, 25,  16,    "AmpelEreignis", {}, on(&Tffunktest::bereignisClick)},
            {"eereignisausgabe", Kind::Edit,         336, 360, 129, 21,  17,    "-", {.description = "Ampelereignis"}},
            {"en",               Kind::Edit,         32,  208, 41,  21,  18,    "0", {.description = "n"}},
            {"bpartsumme",       Kind::Button,       176, 208, 113, 25,  19,    "Partialsumme", {}, on(&Tffunktest::bpartsummeClick)},
            {"epartsumme",       Kind::Edit,         336, 208, 129, 21,  20,    "0", {.description = "Partialsumme"}},
            {"efn",              Kind::Edit,         32,  248, 41,  21,  21,    "0", {.description = "n"}},
            {"bfakultaet",       Kind::Button,       176, 248, 113, 25,  22,    "n! (n-Fakultät)", {}, on(&Tffunktest::bfakultaetClick)},
            {"efakultaet",       Kind::Edit,         336, 248, 129, 21,  23,    "0", {.description = "Fakultät"}},
            {"efib",             Kind::Edit,         32,  288, 41,  21,  24,    "0", {.description = "n"}},
            {"bfib",             Kind::Button,       176, 288, 113, 25,  25,    "Fibonacci-Folge", {}, on(&Tffunktest::bfibClick)},
            {"efibausgabe",      Kind::Edit,         336, 288, 129, 21,  26,    "0", {.description = "Fibonacci-Zahl"}},
        },
    };
}

}  // namespace

// Base before members: the many edit() initialisers in the class need the Form to be constructed
// from these rows first.
Tffunktest::Tffunktest() : Form(ffunktest()) {}

// Sides 2, 3 and 4 give the base 6 and then the volume 24.
void Tffunktest::bquadervolumenClick() {
    const double l = TextToReal(el.text());
    const double b = TextToReal(eb.text());
    const double h = TextToReal(eh.text());
    // The volume is computed before setText is called, so an overflow raised in Quadervolumen
    // leaves the previous text in the box. The three geometry handlers pass the same precision and
    // decimals, which keeps their outputs alike.
    ev.setText(RealToGroupedText(Quadervolumen(l, b, h), kPrecision, kAmountDecimals));
}

// The radius enters squared, so -1 gives the same volume as 1, while a negative height makes the
// volume negative.
void Tffunktest::bzylvolumenClick() {
    const double r = TextToReal(eradius.text());
    const double h = TextToReal(ehoehe.text());
    ezylvolumen.setText(RealToGroupedText(Zylindervolumen(r, h), kPrecision, kAmountDecimals));
}

// Sides 3, 4 and 5 give s = 6 and the root of 6 * 3 * 2 * 1 = 36, so the area is 6. Sides 1, 2 and
// 3 give 0. Sides 1, 2 and 4 give s = 3.5 and a product of -6.5625, whose root raises
// ArithmeticError before eflaeche is written.
void Tffunktest::bdreieckClick() {
    const double a = TextToReal(es1.text());
    const double b = TextToReal(es2.text());
    const double c = TextToReal(es3.text());
    eflaeche.setText(RealToGroupedText(Dreiecksflaeche(a, b, c), kPrecision, kAmountDecimals));
}

// 100 gives 5050, and 0 or a negative n gives 0. The largest n whose sum fits is 65535; 65536
// wraps to -2147450880.
void Tffunktest::bpartsummeClick() { epartsumme.setText(IntegerToText(Partialsumme(TextToInteger(en.text())))); }

// 0 and negative n give 1, the empty product. 12 gives 479001600, the last factorial that fits; 13
// already shows the wrapped 1932053504, and from 34 on the output is 0.
void Tffunktest::bfakultaetClick() { efakultaet.setText(IntegerToText(Fakultaet(TextToInteger(efn.text())))); }

// The result is F(n + 1), not F(n): 5 gives 8. The last value that fits is 1836311903 for n = 45;
// 46 wraps to -1323752223, and 0 or less gives 0.
void Tffunktest::bfibClick() { efibausgabe.setText(IntegerToText(Fibonacci(TextToInteger(efib.text())))); }

// The only handler that passes its input on as text, without parsing a number. The match is exact,
// so "rot" gives "Halt", but "Rot" or the initial "-" gives "NIL". The returned view points at a
// literal, not into the input, so it stays valid whatever happens to the input text.
void Tffunktest::bereignisClick() { eereignisausgabe.setText(AmpelEreignis(eereignis.text())); }
