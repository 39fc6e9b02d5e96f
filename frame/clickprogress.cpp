// SPDX-License-Identifier: GPL-3.0-or-later
#include "clickprogress.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>

namespace frame {

// Steps of the bar where the end is known.
constexpr int kBarSteps = 1000;

namespace {

// The events by which the user works a window.
bool isUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::NativeGesture:
        case QEvent::Gesture:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

}  // namespace

InputBlock::InputBlock(QWidget* window, QWidget* dialog) : window_(window), dialog_(dialog) {
    QCoreApplication::instance()->installEventFilter(this);
}

InputBlock::~InputBlock() { QCoreApplication::instance()->removeEventFilter(this); }

// The window itself, one of its controls, or the window system's window of it.
bool InputBlock::inWindow(QObject* object) const {
    if (!window_ || !object) return false;
    if (object->isWidgetType()) return static_cast<QWidget*>(object)->window() == window_;
    return object->isWindowType() && object == window_->windowHandle();
}

void InputBlock::bringDialogForward() {
    if (!dialog_ || !dialog_->isVisible()) return;
    dialog_->raise();
    dialog_->activateWindow();
}

bool InputBlock::eventFilter(QObject* watched, QEvent* event) {
    if (!inWindow(watched)) return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowActivate && watched == window_) {
        // Later, once the window system has settled on the window.
        QMetaObject::invokeMethod(this, &InputBlock::bringDialogForward, Qt::QueuedConnection);
        return false;
    }
    if (!isUserInput(type)) return false;
    if (type == QEvent::MouseButtonPress && watched->isWindowType()) bringDialogForward();
    // A key of the window that a shortcut would take is the window's own
    // (accepted), so no shortcut fires; then the key itself is dropped.
    event->accept();
    return true;
}

ClickProgress::ClickProgress(QWidget* window)
    : window_(window),
      wasActive_(window->isActiveWindow()),
      progress_([this](std::int64_t done, std::int64_t total) { report(done, total); }) {
    clock_.start();
}

// The window had the keyboard before the dialog took it: it gets it back, as
// after a quick click.
ClickProgress::~ClickProgress() {
    const bool shown = block_ != nullptr;
    block_.reset();
    dialog_.reset();
    if (shown && wasActive_ && !closing_ && window_ && window_->isVisible() && !window_->isActiveWindow())
        window_->activateWindow();
}

void ClickProgress::createDialog() {
    dialog_ = std::make_unique<QProgressDialog>(window_);
    dialog_->setWindowModality(Qt::NonModal);
    dialog_->setWindowTitle(QCoreApplication::applicationName());
    dialog_->setLabelText(QStringLiteral("Berechnung läuft …"));
    dialog_->setCancelButtonText(QStringLiteral("Abbrechen"));
    // The bar's end is no end of the computation: the dialog stays.
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setRange(0, kBarSteps);
    // Shown by the dialog's own timer, kShowAfterMs after the click began.
    dialog_->setMinimumDuration(static_cast<int>(std::max<qint64>(0, kShowAfterMs - clock_.elapsed())));
    dialog_->setValue(0);
    // Escape cancels through the dialog's shortcut; where the key reaches
    // the dialog itself (its window not yet active), it rejects the dialog:
    // that cancels too, rather than only hiding it.
    QObject::connect(dialog_.get(), &QDialog::rejected, dialog_.get(), &QProgressDialog::cancel);
}

void ClickProgress::report(std::int64_t done, std::int64_t total) {
    if (closing_) throw progress::Cancelled{};
    if (!dialog_) createDialog();
    if (dialog_->isVisible()) {
        if (!block_) {
            // The dialog takes the user's input from now on, the window none.
            block_ = std::make_unique<InputBlock>(window_, dialog_.get());
            dialog_->activateWindow();
        }
        const int maximum = total > 0 ? kBarSteps : 0;  // 0: a busy bar
        if (dialog_->maximum() != maximum) dialog_->setRange(0, maximum);
        const int value = total > 0 ? static_cast<int>(std::clamp<std::int64_t>(done, 0, total) * kBarSteps / total) : 0;
        if (value != dialog_->value()) dialog_->setValue(value);
        QCoreApplication::processEvents();
    } else {
        // Before the dialog shows, the window repaints here, and the user's
        // input waits until the click ends or the dialog shows (the window's
        // close request among it, which the window system counts as input).
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (closing_ || dialog_->wasCanceled()) throw progress::Cancelled{};
}

}  // namespace frame
