// SPDX-License-Identifier: GPL-3.0-or-later
// The progress of one click: what the click's computation reports is turned
// into a progress dialog, and the event loop runs between its slices.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <cstdint>
#include <memory>

#include "progress.h"

namespace frame {

// While it lives, the user's input to `window` (keys, shortcuts, the mouse,
// the wheel, touch, drops, context menus) is dropped, as for a window blocked
// by a modal dialog; a click into the window, or the window becoming the
// active one, raises `dialog` and gives it the keyboard instead. Everything
// else reaches the window: it repaints, moves, and takes its close request.
class InputBlock : public QObject {
public:
    InputBlock(QWidget* window, QWidget* dialog);
    ~InputBlock() override;
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inWindow(QObject* object) const;
    void bringDialogForward();

    QPointer<QWidget> window_;
    QPointer<QWidget> dialog_;
};

// Lives as long as the click's handler. Each report of the computation
// (at most one every progress::Progress::kInterval) lets the event loop run:
// the window repaints and can be moved, but the user's input waits. A click
// still running after kShowAfterMs shows a progress dialog in front of the
// window; from then on the dialog takes the user's input and the window
// takes none (InputBlock), and the dialog's "Abbrechen", Escape or its close
// button end the computation with progress::Cancelled at the next report,
// as does closing the window. The dialog is not modal to the window: a
// window blocked by a modal dialog never hears of its close request, which
// the window system sends to the window itself.
class ClickProgress {
public:
    static constexpr int kShowAfterMs = 300;

    explicit ClickProgress(QWidget* window);
    ~ClickProgress();
    ClickProgress(const ClickProgress&) = delete;
    ClickProgress& operator=(const ClickProgress&) = delete;

    progress::Progress& progress() { return progress_; }

    // The window is closing: the computation ends at its next report.
    void Close() { closing_ = true; }
    bool closing() const { return closing_; }

private:
    void report(std::int64_t done, std::int64_t total);
    void createDialog();

    QPointer<QWidget> window_;
    const bool wasActive_;
    QElapsedTimer clock_;
    std::unique_ptr<QProgressDialog> dialog_;
    std::unique_ptr<InputBlock> block_;  // from the moment the dialog shows
    bool closing_ = false;
    progress::Progress progress_;
};

}  // namespace frame
