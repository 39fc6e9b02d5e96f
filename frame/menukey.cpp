// SPDX-License-Identifier: GPL-3.0-or-later
#include "menukey.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

namespace frame {

// Turns the key press into a context-menu event for one widget, whose own handling decides what
// opens.
bool OpenMenuFromKeys(QWidget& window, const QKeyEvent& key) {
    const bool menuKey = (key.key() == Qt::Key_Menu && key.modifiers() == Qt::NoModifier) ||
                         (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
    if (!menuKey) return false;
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    const QRect cursor = target->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // An answer without a rectangle converts to an invalid QRect, so the widget's middle is used.
    const QPoint at = cursor.isValid() ? cursor.center() : target->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at), key.modifiers());
    // Delivered before returning; true follows even if no menu opens.
    QApplication::sendEvent(target, &menu);
    return true;
}

}  // namespace frame
