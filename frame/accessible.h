// SPDX-License-Identifier: GPL-3.0-or-later
// How the main window, its controls and its drawing surface present
// themselves to screen readers.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "windowtable.h"

namespace frame {

// Installs, once, the accessibility interfaces of the frame's own widgets:
// the main window as a window, the surface as a text that reads out what is
// drawn on it, line by line.
void InstallAccessibility();

// The names screen readers give the controls of `window`: an edit field is
// named by the label right beside it on its left (no other control between
// them), its colon dropped, and becomes that label's buddy; a control with a
// description in its table row by that description. Buttons are named by
// their captions.
//     "Kapital:" [ekapital]   ->  ekapital named "Kapital"
void NameForScreenReaders(const Window& window, const std::map<std::string, QWidget*, std::less<>>& controls);

}  // namespace frame
