// SPDX-License-Identifier: GPL-3.0-or-later
// The leap-year window.
#pragma once

#include "form.h"

class Tfschaltjahr : public frame::Form {
    Q_OBJECT
public:
    Tfschaltjahr();

    void bberechnenClick();

    // The strings repeat control names from fschaltjahr(); a rename there has to be made here too.
    frame::Edit ejz = edit("ejz");
    frame::Edit eergebnis = edit("eergebnis");
};
