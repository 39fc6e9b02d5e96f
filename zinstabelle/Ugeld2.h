// SPDX-License-Identifier: GPL-3.0-or-later
// The compound-interest table window.
#pragma once

#include "form.h"

class Tfgeld2 : public frame::Form {
    Q_OBJECT
public:
    Tfgeld2();

    void bberechnenClick();

    // These names must match the control table in Ugeld2.cpp; bberechnenClick reads the fields
    // afresh at each click.
    frame::Edit ekapital = edit("ekapital");
    frame::Edit ezinssatz = edit("ezinssatz");
    frame::Edit elaufzeit = edit("elaufzeit");
};
