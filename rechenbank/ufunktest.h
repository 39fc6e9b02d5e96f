// SPDX-License-Identifier: GPL-3.0-or-later
// The function test bench: one row per function, inputs on the left, the
// function's button in the middle, its result on the right.
#pragma once

#include "form.h"
#include "funktionen.h"

class Tffunktest : public frame::Form {
    Q_OBJECT
public:
    Tffunktest();

    void bquadervolumenClick();
    void bzylvolumenClick();
    void bdreieckClick();
    void bpartsummeClick();
    void bfakultaetClick();
    void bfibClick();
    void bereignisClick();

    frame::Edit el = edit("el");
    frame::Edit eb = edit("eb");
    frame::Edit eh = edit("eh");
    frame::Edit ev = edit("ev");
    frame::Edit eradius = edit("eradius");
    frame::Edit ehoehe = edit("ehoehe");
    frame::Edit ezylvolumen = edit("ezylvolumen");
    frame::Edit es1 = edit("es1");
    frame::Edit es2 = edit("es2");
    frame::Edit es3 = edit("es3");
    frame::Edit eflaeche = edit("eflaeche");
    frame::Edit eereignis = edit("eereignis");
    frame::Edit eereignisausgabe = edit("eereignisausgabe");
    frame::Edit en = edit("en");
    frame::Edit epartsumme = edit("epartsumme");
    frame::Edit efn = edit("efn");
    frame::Edit efakultaet = edit("efakultaet");
    frame::Edit efib = edit("efib");
    frame::Edit efibausgabe = edit("efibausgabe");
};
