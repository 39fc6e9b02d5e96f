// SPDX-License-Identifier: GPL-3.0-or-later
#include "clickprogress.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>

#include <private/qwindow_p.h>
#include <qpa/qwindowsysteminterface_p.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace frame {

// Steps of the bar where the end is known.
constexpr int kBarSteps = 1000;

// Under X11 a window blocked by a modal dialog gets no close request from
// the window manager: Qt drops it before any event exists. So while a click
// runs, the close request of the window (WM_DELETE_WINDOW) is taken from the
// window system's own events and turned into QWidget::close().
class CloseRequestFilter : public QAbstractNativeEventFilter {
public:
    explicit CloseRequestFilter(QWidget* window) : window_(window) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~CloseRequestFilter() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    CloseRequestFilter(const CloseRequestFilter&) = delete;
    CloseRequestFilter& operator=(const CloseRequestFilter&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override {
        (void)result;
        if (eventType != "xcb_generic_event_t" || !window_) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->format != 32 || client->window != window_->winId()) return false;
        const Atoms& atoms = x11Atoms();
        if (client->type != atoms.protocols || client->data.data32[0] != atoms.deleteWindow) return false;
        QMetaObject::invokeMethod(window_, &QWidget::close, Qt::QueuedConnection);
        return true;
    }

private:
    struct Atoms {
        xcb_atom_t protocols = XCB_ATOM_NONE;
        xcb_atom_t deleteWindow = XCB_ATOM_NONE;
    };
    static xcb_atom_t intern(xcb_connection_t* connection, const char* name) {
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        free(reply);
        return atom;
    }
    // Asked of the X server once, at the first client message.
    static const Atoms& x11Atoms() {
        static const Atoms atoms = [] {
            Atoms found;
            const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
            if (!x11 || !x11->connection()) return found;
            found.protocols = intern(x11->connection(), "WM_PROTOCOLS");
            found.deleteWindow = intern(x11->connection(), "WM_DELETE_WINDOW");
            return found;
        }();
        return atoms;
    }

    QPointer<QWidget> window_;
};

// Under Wayland the compositor's close request (xdg_toplevel.close) becomes
// one of Qt's window-system events, which Qt drops while a modal dialog
// blocks the window, and which waits with the user's input before the dialog
// shows. So while a click runs, the window-system events pass this handler
// first, and the window's close request is turned into QWidget::close(). It
// is asked once the dialog shows: the click ends kShowAfterMs after its start
// at the earliest. QWidget::close() itself sends a close event of the window
// system, marked as the window's own (inClose): that one passes.
class WaylandCloseRequests : public QWindowSystemEventHandler {
public:
    explicit WaylandCloseRequests(QWidget* window) : window_(window) {
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
    }
    ~WaylandCloseRequests() override { QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this); }
    WaylandCloseRequests(const WaylandCloseRequests&) = delete;
    WaylandCloseRequests& operator=(const WaylandCloseRequests&) = delete;

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* event) override {
        if (event->type == QWindowSystemInterfacePrivate::Close && window_) {
            const auto* request = static_cast<QWindowSystemInterfacePrivate::CloseEvent*>(event);
            if (request->window && request->window == window_->windowHandle() &&
                !QWindowPrivate::get(request->window)->inClose) {
                QMetaObject::invokeMethod(window_, &QWidget::close, Qt::QueuedConnection);
                return true;
            }
        }
        return QWindowSystemEventHandler::sendEvent(event);
    }

private:
    QPointer<QWidget> window_;
};

ClickProgress::ClickProgress(QWidget* window)
    : window_(window),
      wasActive_(window->isActiveWindow()),
      progress_([this](std::int64_t done, std::int64_t total) { report(done, total); }) {
    clock_.start();
}

// The window had the keyboard before the dialog took it: it gets it back, as
// after a quick click.
ClickProgress::~ClickProgress() {
    const bool shown = shown_;
    closeFilter_.reset();
    waylandClose_.reset();
    dialog_.reset();
    if (shown && wasActive_ && !closing_ && window_ && window_->isVisible() && !window_->isActiveWindow())
        window_->activateWindow();
}

void ClickProgress::createDialog() {
    dialog_ = std::make_unique<QProgressDialog>(window_);
    dialog_->setWindowModality(Qt::WindowModal);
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
    if (QGuiApplication::platformName() == QLatin1String("xcb")) closeFilter_ = std::make_unique<CloseRequestFilter>(window_);
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        waylandClose_ = std::make_unique<WaylandCloseRequests>(window_);
}

void ClickProgress::report(std::int64_t done, std::int64_t total) {
    if (closing_) throw progress::Cancelled{};
    if (!dialog_) createDialog();
    if (dialog_->isVisible()) {
        shown_ = true;
        // The dialog, modal to the window, takes the user's input now.
        const int maximum = total > 0 ? kBarSteps : 0;  // 0: a busy bar
        if (dialog_->maximum() != maximum) dialog_->setRange(0, maximum);
        const int value = total > 0 ? static_cast<int>(std::clamp<std::int64_t>(done, 0, total) * kBarSteps / total) : 0;
        if (value != dialog_->value())
            dialog_->setValue(value);  // runs the event loop itself
        else
            QCoreApplication::processEvents();
    } else {
        // Before the dialog shows, its setValue runs no events: the window
        // repaints here, and the user's input waits until the click ends.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (closing_ || dialog_->wasCanceled()) throw progress::Cancelled{};
}

}  // namespace frame
