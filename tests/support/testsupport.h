// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tests share: error capture, drawn texts, typing and clicking.
#pragma once

#include <QMenu>
#include <QStringList>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "failuremessage.h"
#include "failure.h"
#include "form.h"
#include "scopedmarks.h"

namespace testsupport {

// Records the failure reports of every window while it lives, instead of
// showing the modal box.
class ErrorRecorder {
public:
    ErrorRecorder();

    const QStringList& reports() const { return reports_; }
    void clear() { reports_.clear(); }

private:
    QStringList reports_;
    frame::ScopedErrorReporter recording_;
};

// The drawn texts as the surface keeps them, each as "x,y:text", in drawing order.
QStringList DrawnTexts(const frame::Form& form);

// Replaces an edit field's text as a user would: a click into the field,
// Ctrl+A, then one key per character; beyond ASCII a key that carries the
// character (both halves of a surrogate pair in one event, as a keyboard
// sends them). An empty text deletes the selected one. `afterEvent`, when
// given, runs after each input event sent.
void Type(QLineEdit* field, const QString& text, const std::function<void()>& afterEvent = {});
void Type(frame::Form& form, const std::string& edit, const QString& text);

// Clicks a button with the mouse.
void Click(frame::Form& form, const std::string& button);

// How long a test waits for something the program or the window system
// does, in ms: only a wait that would otherwise fail lasts this long, a
// busy machine merely waits longer. For QTRY_*_WITH_TIMEOUT and qWaitFor.
inline constexpr int kPatienceMs = 300000;

// Shows the window and waits until it is exposed and active.
bool ShowAndActivate(frame::Form& form);

// What the clipboard holds after `copy` ran, the clipboard holding
// kNothingCopied before it.
inline const QString kNothingCopied = QStringLiteral("(nichts kopiert)");
QString Copied(const std::function<void()>& copy);

// Ctrl+C pressed on the control that has the focus.
void PressCopy();

// The context menu that a right click at a point of a widget opens, and
// the one that a key (the context-menu key, Shift+F10) opens on the control
// that has the focus; null when none opens.
QMenu* RightClickMenu(QWidget* widget, QPoint at);
QMenu* KeyMenu(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A menu's entries as "text" or "text (aus)" for a disabled one.
QStringList MenuEntries(const QMenu* menu);

// Clicks a menu's entry; a menu still open afterwards (a disabled entry
// does not close it) is closed with Escape. Return presses Return in it,
// Dismiss closes it with Escape.
void Choose(QMenu* menu, const QString& entry);
void Return(QMenu* menu);
void Dismiss(QMenu* menu);

// What goes wrong when the window's result is copied every way there is:
// Ctrl+C on the focused control, and "Kopieren" in the context menu opened
// by a right click at each of `rightClicks`, by the context-menu key and by
// Shift+F10. Each must copy `text`; an empty `text` means nothing is
// copied and the entry is disabled. With `focus`, the focus stays there.
QStringList CopyProblems(QWidget& form, const std::vector<QPoint>& rightClicks, const QString& text,
                         const QWidget* focus = nullptr);

// The widths of a label's text and its box, for the fit checks.
QStringList LabelFitProblems(const frame::Form& form, int tolerance);
QStringList ClippedButtons(const frame::Form& form);
QStringList ControlsOutsideClientArea(const frame::Form& form);

}  // namespace testsupport
