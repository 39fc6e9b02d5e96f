// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace testsupport {

// Drives windows with synthetic Qt input and returns what it finds as strings; the checks return a
// list that is empty when nothing is wrong. Key helpers send to the control that has the focus, so
// the window has to be shown and active first. Menu openers hand back the active popup, and the
// functions that take it also close it if it is still open. CopyProblems chains these steps,
// running each way of copying inside Copied. The layout checks compare the form's table with the
// live widgets. The recorder's callback appends to reports_, which is declared before recording_
// and so outlives it.
ErrorRecorder::ErrorRecorder() : recording_([this](QWidget&, const QString& text) { reports_ << text; }) {}

// The text is filled in last, so a percent sign in it is not taken for a placeholder. A "6" drawn
// at 10,40 gives "10,40:6".
QStringList DrawnTexts(const frame::Form& form) {
    QStringList out;
    for (const frame::DrawnText& drawn : form.surface()->texts())
        out << QStringLiteral("%1,%2:%3").arg(drawn.position.x()).arg(drawn.position.y()).arg(drawn.text);
    return out;
}

void Type(QLineEdit* field, const QString& text, const std::function<void()>& afterEvent) {
    const auto sent = [&afterEvent] {
        // An empty std::function throws when called, and the default argument is an empty one.
        if (afterEvent) afterEvent();
    };
    QTest::mouseClick(field, Qt::LeftButton);
    sent();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    sent();
    // No key follows that would replace the selection, so it needs a Delete of its own. The
    // callback then runs three times: after the click, Ctrl+A and Delete.
    if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Delete);
        sent();
        return;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            QTest::keyClick(field, c.toLatin1());
        } else {
            // For "a", a surrogate pair and "b" (size 4), i = 1 gives n = 2; i moves to 2 and the
            // loop's own step to 3, the "b". A high surrogate at the very end is sent alone, as
            // mid() has no second half to take.
            const qsizetype n = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
            i += n - 1;
        }
        sent();
    }
}

void Type(frame::Form& form, const std::string& edit, const QString& text) { Type(form.edit(edit).widget(), text); }

void Click(frame::Form& form, const std::string& button) { QTest::mouseClick(form.button(button), Qt::LeftButton); }

// Activation is requested only once the window is exposed. Each wait has its own limit, and false
// means that one of them ran out.
bool ShowAndActivate(frame::Form& form) {
    form.show();
    if (!QTest::qWaitForWindowExposed(&form, kPatienceMs)) return false;
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form, kPatienceMs);
}

// The marker tells a copy that did nothing from one that put an empty text on the clipboard, and
// keeps an earlier copy from passing for this one.
QString Copied(const std::function<void()>& copy) {
    QGuiApplication::clipboard()->setText(kNothingCopied);
    copy();
    return QGuiApplication::clipboard()->text();
}

void PressCopy() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier); }

// Through the window, as the window system sends it: Qt makes the context
// menu event of the right button there.
QMenu* RightClickMenu(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget->window()->windowHandle(), Qt::RightButton, Qt::NoModifier, widget->mapTo(widget->window(), at));
    // Read as soon as the click returns, so the menu has to open without blocking. The cast also
    // gives null for a popup that is not a QMenu.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QMenu* KeyMenu(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QStringList MenuEntries(const QMenu* menu) {
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries << (action->isEnabled() ? action->text() : action->text() + QStringLiteral(" (aus)"));
    return entries;
}

namespace {

// Closes a menu that is still open; gives the window it belongs to its
// activation back where the closed menu left none (the offscreen platform,
// which has no window manager to do that, sometimes does).
void closed(QMenu* menu, QWidget* window) {
    if (menu && menu->isVisible()) QTest::keyClick(menu, Qt::Key_Escape);
    // Only when no window is active: if the chosen entry opened another window, that one keeps its
    // activation.
    if (window && !QApplication::activeWindow()) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) qWarning("the window did not become active again");
    }
}

// A menu without a parent gives null, and closed() then leaves activation alone.
QWidget* windowOf(const QMenu* menu) { return menu->parentWidget() ? menu->parentWidget()->window() : nullptr; }

}  // namespace

// As a user does: the pointer moves over the entry before the click. A menu
// triggers nothing on a release where the pointer has not moved since the
// menu opened; it closes instead.
void Choose(QMenu* menu, const QString& entry) {
    // Triggering the entry may delete the menu or its window. The guarded pointers then turn null,
    // which closed() accepts; the window is looked up now, while the menu surely exists.
    const QPointer<QMenu> open(menu);
    const QPointer<QWidget> window(windowOf(menu));
    for (QAction* action : menu->actions()) {
        if (action->text() != entry) continue;
        const QRect box = menu->actionGeometry(action);
        // An entry 160 wide from x = 0 has its centre at 79, so the pointer visits 1, 11, up to 71
        // before the click. The minimum step of 1 keeps the loop moving in entries narrower than
        // 16.
        for (int x = box.left() + 1; x < box.center().x(); x += std::max(1, box.width() / 16))
            QTest::mouseMove(menu->windowHandle(), QPoint(x, box.center().y()));
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, box.center());
    }
    closed(open, window);
}

void Return(QMenu* menu) {
    const QPointer<QMenu> open(menu);
    const QPointer<QWidget> window(windowOf(menu));
    QTest::keyClick(menu, Qt::Key_Return);
    closed(open, window);
}

void Dismiss(QMenu* menu) { closed(menu, windowOf(menu)); }

QStringList LabelFitProblems(const frame::Form& form, int tolerance) {
    QStringList problems;
    for (const frame::Control& control : form.description().controls) {
        if (control.kind != frame::Kind::Label) continue;
        const auto* label = qobject_cast<const QLabel*>(form.control(control.name));
        const QFontMetrics metrics(label->font());
        const int width = metrics.horizontalAdvance(label->text());
        // The width may differ either way, the height only upwards. With tolerance 3, a box 50 x
        // 13 accepts texts 47 to 53 wide and up to 16 high; a box taller than its text is fine.
        if (std::abs(width - control.width) > tolerance || metrics.height() > control.height + tolerance)
            problems << QStringLiteral("%1: text %2 x %3 in box %4 x %5")
                            .arg(QString::fromStdString(control.name))
                            .arg(width)
                            .arg(metrics.height())
                            .arg(control.width)
                            .arg(control.height);
    }
    return problems;
}

QStringList ClippedButtons(const frame::Form& form) {
    QStringList problems;
    for (const frame::Control& control : form.description().controls) {
        if (control.kind != frame::Kind::Button && control.kind != frame::Kind::CloseButton) continue;
        const QPushButton* button = form.button(control.name);
        QStyleOptionButton option;
        // The style computes the contents from this option, so it has to carry the button's own
        // state, caption, icon and size.
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        option.rect = button->rect();
        // Where the style puts the caption and icon: inside the frame, less its margins.
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        QString caption = button->text();
        // The ampersand marks the access letter and is not drawn, so "&Ende" is measured as
        // "Ende".
        caption.remove(u'&');
        const QFontMetrics metrics(button->font());
        int needed = metrics.horizontalAdvance(caption);
        // A caption of 40 with an icon of 16 needs 60: contents 60 wide pass, 59 are reported.
        if (!button->icon().isNull()) needed += button->iconSize().width() + 4;
        if (needed > contents.width() || metrics.height() > contents.height())
            problems << QStringLiteral("%1: needs %2 x %3 px of %4 x %5")
                            .arg(QString::fromStdString(control.name))
                            .arg(needed)
                            .arg(metrics.height())
                            .arg(contents.width())
                            .arg(contents.height());
    }
    return problems;
}

QStringList ControlsOutsideClientArea(const frame::Form& form) {
    QStringList problems;
    // The table gives the window's outer size, while control boxes count from the client area's
    // corner, so the frame is taken off first.
    const QRect client(0, 0, form.description().width - frame::FrameWidth, form.description().height - frame::FrameHeight);
    for (const frame::Control& control : form.description().controls) {
        const QRect box(control.left, control.top, control.width, control.height);
        // A box may touch the edge: in a client width of 200, left 190 with width 10 passes and
        // width 11 does not. The widget must also sit exactly where the table puts it.
        if (!client.contains(box) || form.control(control.name)->geometry() != box)
            problems << QString::fromStdString(control.name);
    }
    return problems;
}

}  // namespace testsupport

namespace testsupport {

QStringList CopyProblems(QWidget& form, const std::vector<QPoint>& rightClicks, const QString& text,
                         const QWidget* focus) {
    QStringList problems;
    // With nothing to copy, the marker that Copied set has to survive.
    const QString copied = text.isEmpty() ? kNothingCopied : text;
    const auto expect = [&](const QString& way, const QString& actual) {
        // One arg() call fills all three places at once, so percent signs in the copied text stay
        // as they are.
        if (actual != copied) problems << QStringLiteral("%1 copied \"%2\", expected \"%3\"").arg(way, actual, copied);
    };
    expect(QStringLiteral("Ctrl+C"), Copied(PressCopy));
    const QStringList entries{text.isEmpty() ? QStringLiteral("Kopieren (aus)") : QStringLiteral("Kopieren")};
    std::vector<std::pair<QString, std::function<QMenu*()>>> menus;
    // The point is captured by value because the openers run after this loop has ended.
    for (const QPoint at : rightClicks)
        menus.emplace_back(QStringLiteral("right click at %1,%2").arg(at.x()).arg(at.y()),
                           [&form, at] { return RightClickMenu(&form, at); });
    menus.emplace_back(QStringLiteral("the menu key"), [] { return KeyMenu(Qt::Key_Menu); });
    menus.emplace_back(QStringLiteral("Shift+F10"), [] { return KeyMenu(Qt::Key_F10, Qt::ShiftModifier); });
    // Each menu is opened only when its turn comes, after Choose has closed the one before.
    for (const auto& [way, open] : menus) {
        QMenu* menu = open();
        if (!menu) {
            problems << way + QStringLiteral(": no menu");
            continue;
        }
        if (MenuEntries(menu) != entries) problems << way + QStringLiteral(": entries ") + MenuEntries(menu).join(u',');
        // A disabled entry ignores the click; Choose then closes the menu with Escape and the
        // marker is still there, as expected for an empty text.
        expect(way + QStringLiteral(", Kopieren"), Copied([&] { Choose(menu, QStringLiteral("Kopieren")); }));
        if (focus && QApplication::focusWidget() != focus) problems << way + QStringLiteral(": the focus moved");
    }
    return problems;
}

}  // namespace testsupport
