// SPDX-License-Identifier: GPL-3.0-or-later
// The main window built from its table: the controls in their places and
// stacking order, the tab order, the drawing surface, the copy of what is
// drawn; each click runs as a whole that a cancel puts back.
#include "form.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "accessible.h"
#include "clickprogress.h"
#include "clipboard.h"
#include "failure.h"
#include "fonts.h"
#include "makecontrol.h"
#include "menukey.h"
#include "snapshot.h"

namespace frame {

Form::Form(const Window& window) : window_(window) {
    const DefaultFontScope controlsFont(WindowFont());
    InstallAccessibility();
    setObjectName(ToQString(window_.name));
    // The window class names the window's kind for the window manager
    // (WM_WINDOW_ROLE under X11), which may remember its place by it.
    setWindowRole(ToQString(window_.className));
    setWindowTitle(ToQString(window_.caption));
    setFont(WindowFont());
    setAutoFillBackground(true);
    resize(window_.width - FrameWidth, window_.height - FrameHeight);
    move(window_.left, window_.top);

    std::vector<QWidget*> flat;      // picture and labels, in creation order
    std::vector<QWidget*> windowed;  // everything focusable, in creation order
    std::vector<std::pair<int, QWidget*>> tabbed;
    const Dispatcher dispatch = [this](const Handler& handler) { Dispatch(handler); };
    for (const Control& control : window_.controls) {
        QWidget* widget = MakeControl(*this, control, dispatch);
        controls_.emplace(control.name, widget);
        (IsWindowed(control.kind) ? windowed : flat).push_back(widget);
        if (IsWindowed(control.kind) && control.tab != NoTab) tabbed.emplace_back(control.tab, widget);
    }
    // Drawn texts cover the picture and the labels; the windowed controls cover them.
    surface_ = new WindowSurface(this);
    surface_->setGeometry(rect());
    for (QWidget* widget : flat) widget->raise();
    surface_->raise();
    for (QWidget* widget : windowed) widget->raise();

    NameForScreenReaders(window_, controls_);

    std::stable_sort(tabbed.begin(), tabbed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [tab, widget] : tabbed) tabOrder_.push_back(widget);
    for (size_t i = 1; i < tabOrder_.size(); ++i) setTabOrder(tabOrder_[i - 1], tabOrder_[i]);

    // Ctrl+C anywhere in the window; edit fields, the text box and the grid
    // take it for their own copy first.
    if (window_.copyFormat) {
        auto* copy = new QAction(this);
        copy->setShortcuts(QKeySequence::Copy);
        copy->setShortcutContext(Qt::WindowShortcut);
        connect(copy, &QAction::triggered, this, &Form::CopyDrawn);
        addAction(copy);
    }
}

void Form::Create() {
    if (created_) return;
    created_ = true;
    if (window_.onCreate) window_.onCreate(*this);
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!focused_ && !tabOrder_.empty()) {
        focused_ = true;
        tabOrder_.front()->setFocus(Qt::OtherFocusReason);
    }
}

// A desktop theme switched while the window is open: the controls' own
// colours are worked out again against the new palette.
void Form::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ApplicationPaletteChange) return;
    for (const Control& control : window_.controls) ApplyOwnColors(controls_.at(control.name), control);
}

void Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (surface_) surface_->setGeometry(rect());
}

void Form::PutText(int x, int y, std::string_view text) { surface_->PutText(x, y, ToQString(text)); }

QString Form::DrawnAsText() const {
    if (!window_.copyFormat) return {};
    const std::vector<DrawnText> texts = surface_->drawn();
    if (texts.empty()) return {};
    std::vector<copytext::TextAt> drawn;
    drawn.reserve(texts.size());
    for (const DrawnText& text : texts) drawn.push_back({text.position.x(), text.position.y(), FromQString(text.text)});
    return ToQString(window_.copyFormat(drawn));
}

void Form::CopyDrawn() { CopyToClipboard(DrawnAsText()); }

// A right click on the window, or the context-menu key where the focused
// control has no menu of its own.
void Form::contextMenuEvent(QContextMenuEvent* event) {
    if (!window_.copyFormat) {
        QWidget::contextMenuEvent(event);
        return;
    }
    OpenCopyMenu(this, event->globalPos(), event->reason() == QContextMenuEvent::Keyboard, [this] { return DrawnAsText(); });
    event->accept();
}

void Form::keyPressEvent(QKeyEvent* event) {
    if (OpenMenuFromKeys(*this, *event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void Form::RefreshWindow() {
    surface_->Clear();
    if (isVisible()) repaint();
}

QWidget* Form::control(const std::string& name) const {
    const auto found = controls_.find(name);
    if (found == controls_.end()) throw std::logic_error("no control named " + name);
    return found->second;
}

Edit Form::edit(const std::string& name) const { return Edit(qobject_cast<QLineEdit*>(control(name))); }
Label Form::label(const std::string& name) const { return Label(qobject_cast<QLabel*>(control(name))); }
Grid Form::grid(const std::string& name) const { return Grid(qobject_cast<StringGrid*>(control(name))); }
QPushButton* Form::button(const std::string& name) const { return qobject_cast<QPushButton*>(control(name)); }

void Form::Dispatch(const Handler& handler) {
    if (click_) return;
    std::optional<std::string> failure;
    bool closing = false;
    {
        const WindowSnapshot before(controls_, *surface_);
        ClickProgress click(this);
        click_ = &click;
        try {
            handler(*this);
        } catch (const progress::Cancelled&) {
            if (!click.closing()) before.Restore();
        } catch (const std::exception& error) {
            // ConversionError, ArithmeticError and a handler's Refusal, or
            // a fault of the program: none is let into the event loop.
            failure = FailureMessage(error);
        }
        closing = click.closing();
        click_ = nullptr;
    }  // the progress dialog is gone before the report shows
    if (failure && !closing) ReportFailure(*this, *failure);
}

progress::Progress& Form::clickProgress() { return click_ ? click_->progress() : progress::Unwatched(); }

void Form::closeEvent(QCloseEvent* event) {
    if (click_) click_->Close();
    QWidget::closeEvent(event);
}

}  // namespace frame
