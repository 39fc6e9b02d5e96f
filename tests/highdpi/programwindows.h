// SPDX-License-Identifier: GPL-3.0-or-later
// What the dark-theme test and the window pictures do to every program
// window of the registry (programs.h).
#pragma once

#include <QPalette>

#include "form.h"
#include "testsupport.h"

namespace programwindows {

// Brings out what a window can show: a 1 typed into every editable field,
// then every button clicked once (refused inputs are reported as usual).
inline void FillAndClick(frame::Form& form) {
    for (const frame::Control& control : form.description().controls)
        if (control.kind == frame::Kind::Edit && !control.settings.readOnly) testsupport::Type(form, control.name, "1");
    for (const frame::Control& control : form.description().controls)
        if (control.kind == frame::Kind::Button) testsupport::Click(form, control.name);
}

// A dark desktop theme's colours.
inline QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

}  // namespace programwindows
