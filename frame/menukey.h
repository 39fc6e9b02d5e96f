// SPDX-License-Identifier: GPL-3.0-or-later
// The keys that open a context menu, the same on every platform.
#pragma once

class QKeyEvent;
class QWidget;

namespace frame {

// The context-menu key and Shift+F10: where `window`'s focused control did
// not take the key, the key opens that control's context menu, or the
// window's where no control has the focus, at the text cursor or the
// control's middle (X11's own handling of the context-menu key then finds
// a menu open and goes to it). True where the key was one of them.
//     Key_Menu, focus in a field   ->  the field's menu at its cursor, true
//     Shift+F10, no focus          ->  the window's menu at its middle, true
//     Key_A                        ->  nothing, false
bool OpenMenuFromKeys(QWidget& window, const QKeyEvent& key);

}  // namespace frame
