// SPDX-License-Identifier: GPL-3.0-or-later
// A window whose click runs a slow computation for the tests of long clicks:
// it changes a field, a caption, a cell and the drawn texts first, then
// loops for the milliseconds of `edauer` (for ever at -1), reporting its
// progress against `egesamt` (0: no known end), and writes "fertig" when
// the loop ends. `efehler` "1" ends the loop with a failure instead.
#pragma once

#include "form.h"

class TLangsam : public frame::Form {
    Q_OBJECT
public:
    TLangsam();

    void bstartClick();

    frame::Edit edauer = edit("edauer");
    frame::Edit egesamt = edit("egesamt");
    frame::Edit efehler = edit("efehler");
    frame::Edit eaus = edit("eaus");
    frame::Label lstand = label("lstand");
    frame::Grid tgitter = grid("tgitter");

    int finished = 0;  // clicks whose loop ran to its end
};
