// SPDX-License-Identifier: GPL-3.0-or-later
// The doubling-time window.
#pragma once

#include "form.h"

class TForm1 : public frame::Form {
    Q_OBJECT
public:
    TForm1();

    void Button1Click();

    // The name strings have to match the rows in Form1(); eanzahl is only written by Button1Click,
    // never read.
    frame::Edit ekapital = edit("ekapital");
    frame::Edit ezinssatz = edit("ezinssatz");
    frame::Edit eanzahl = edit("eanzahl");
};
