// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into the start-up benchmark's executables, the bare window's and
// each program's alike: once the first window's first frame is painted and
// handed to the window system, prints the moment (CLOCK_MONOTONIC, in ns) and
// the window's size on standard output and ends the event loop, so the
// program ends normally.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

class FirstPaint : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && receiver->isWidgetType() &&
            static_cast<QWidget*>(receiver)->isWindow()) {
            seen_ = true;
            const QSize size = static_cast<QWidget*>(receiver)->size();
            // Queued: runs once the whole window, children included, is painted and flushed.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [size] {
                    timespec now{};
                    clock_gettime(CLOCK_MONOTONIC, &now);
                    std::printf("first-paint %lld %d %d\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                                size.width(), size.height());
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool seen_ = false;
};

// Runs inside the application object's construction, before main() goes on.
void watchFirstPaint() {
    QCoreApplication::instance()->installEventFilter(new FirstPaint(QCoreApplication::instance()));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstPaint)
