// SPDX-License-Identifier: GPL-3.0-or-later
// The smoker-risk window.
#pragma once

#include "form.h"

// Looks up its three edit fields by name while the form is constructed, after the frame::Form
// base.
class Tfraucher : public frame::Form {
    Q_OBJECT
public:
    Tfraucher();

    void bberechnenClick();

    frame::Edit eraucher = edit("eraucher");
    frame::Edit esportler = edit("esportler");
    frame::Edit ekrebs = edit("ekrebs");
};
