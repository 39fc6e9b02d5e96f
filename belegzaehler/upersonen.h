// SPDX-License-Identifier: GPL-3.0-or-later
// The car-occupancy window.
#pragma once

#include "belegung.h"
#include "form.h"

class Tfpersonen : public frame::Form {
    Q_OBJECT
public:
    Tfpersonen();

    void FormCreate();
    void bspeichernClick();
    void bpersonenlisteClick();
    void bstatistikClick();

    // The saved cars, kept for as long as the window lives.
    const belegung::PkwListe& pkw() const { return pkw_; }

    frame::Label lNr = label("lNr");
    frame::Edit epersonen = edit("epersonen");
    frame::Grid tstatistik = grid("tstatistik");
    frame::Edit eds = edit("eds");

private:
    belegung::PkwListe pkw_;
};
