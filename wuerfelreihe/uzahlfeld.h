// The dice-number window.
#pragma once

#include <functional>

#include "form.h"
#include "wuerfelfeld.h"

namespace uzahlfeld {

// The row, refilled by every click.
extern Zahlfeld feld;

// Where each click takes its freshly seeded generator; UhrWuerfel unless a
// test puts a fixed seed here.
extern std::function<Wuerfel()> Wuerfelquelle;

// The drawing routines: slot i in the column at x = 20 + 20 i.
void ausgeben(frame::Form& form);                          // every slot, at y 150
void gleicheAusgeben(frame::Form& form, numtext::Integer zahl);  // slots equal to zahl, at y 170
void geradeAusgeben(frame::Form& form);                    // even slots, at y 190
void sortieren(frame::Form& form);                         // sorts the row, then every slot at y 210

}  // namespace uzahlfeld

class Tfzahlfeld : public frame::Form {
    Q_OBJECT
public:
    Tfzahlfeld();

    void baktionClick();

    frame::Edit ezahl = edit("ezahl");
    frame::Edit epos = edit("epos");
    frame::Edit eergebnis = edit("eergebnis");
};
