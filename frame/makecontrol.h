// SPDX-License-Identifier: GPL-3.0-or-later
// A row of a window table made into its widget: the widget of its kind, with
// the text, place, size, font, colours and focus its row gives it.
#pragma once

#include <QWidget>
#include <functional>

#include "controls.h"
#include "windowtable.h"

namespace frame {

// Runs a button's click handler on the window the button belongs to.
using Dispatcher = std::function<void(const Handler& handler)>;

// The widget for `control`, a child of `window`, named by its row. A button
// runs its handler through `dispatch`; the close button closes `window`.
//     {"lthema", Kind::Label, 24, 8, 289, 20, NoTab, "Anzahl ...", {.font = thema}}
//         ->  a QLabel at 24,8 sized 289 x 20 in the stand-in face of `thema`,
//             narrowed where the text would not fit, taking no focus
QWidget* MakeControl(QWidget& window, const Control& control, const Dispatcher& dispatch);

// The colours a control's row gives it, worked out against the current
// palette: at creation and again when the desktop's theme changes. An own
// text colour is kept readable against the background it is drawn on.
void ApplyOwnColors(QWidget* widget, const Control& control);

// Whether a kind is a control of its own that can take the focus (edit
// fields, buttons, text box, grid), rather than drawn on the window (labels,
// picture).
bool IsWindowed(Kind kind);

}  // namespace frame
