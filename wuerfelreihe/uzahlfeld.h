// SPDX-License-Identifier: GPL-3.0-or-later
// The dice-number window.
#pragma once

#include <functional>
#include <vector>

#include "form.h"
#include "wuerfelfeld.h"

class Tfzahlfeld : public frame::Form {
    Q_OBJECT
public:
    // Each click takes a freshly seeded generator from `wuerfelquelle`: by
    // default one seeded from the clock, a fixed seed in the tests.
    explicit Tfzahlfeld(std::function<wuerfelfeld::Wuerfel()> wuerfelquelle = wuerfelfeld::UhrWuerfel);

    void baktionClick();

    // The row, refilled by every click.
    const wuerfelfeld::Zahlfeld& feld() const { return feld_; }

    frame::Edit ezahl = edit("ezahl");
    frame::Edit epos = edit("epos");
    frame::Edit eergebnis = edit("eergebnis");

private:
    // The drawing routines: slot i in the column at x = 20 + 20 i.
    void ausgeben();                              // every slot, at y 150
    void gleicheAusgeben(numtext::Integer zahl);  // slots equal to zahl, at y 170
    void geradeAusgeben();                        // even slots, at y 190
    void sortieren();                             // sorts the row, then every slot at y 210
    void zeichnen(int y, const std::vector<int>& plaetze);

    wuerfelfeld::Zahlfeld feld_{};
    std::function<wuerfelfeld::Wuerfel()> wuerfelquelle_;
};
