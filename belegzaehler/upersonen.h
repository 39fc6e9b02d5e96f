// The car-occupancy window.
#pragma once

#include "belegung.h"
#include "form.h"

namespace upersonen {
// The saved cars, kept for as long as the program runs.
extern PkwListe pkw;
}  // namespace upersonen

class Tfpersonen : public frame::Form {
    Q_OBJECT
public:
    Tfpersonen();

    void FormCreate();
    void bspeichernClick();
    void bpersonenlisteClick();
    void bstatistikClick();

    frame::Label lNr = label("lNr");
    frame::Edit epersonen = edit("epersonen");
    frame::Grid tstatistik = grid("tstatistik");
    frame::Edit eds = edit("eds");
};
