// SPDX-License-Identifier: GPL-3.0-or-later
// The progress of one click: what the click's computation reports is turned
// into a progress dialog, and the event loop runs between its slices.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <cstdint>
#include <memory>

#include "progress.h"

namespace frame {

// Lives as long as the click's handler. Each report of the computation
// (at most one every progress::Progress::kInterval) lets the event loop run:
// the window repaints and can be moved, but the user's input waits. A click
// still running after kShowAfterMs shows a progress dialog, modal to the
// window; from then on the dialog takes the user's input, and its
// "Abbrechen", Escape or its close button end the computation with
// progress::Cancelled at the next report, as does closing the window.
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
    bool shown_ = false;
    QElapsedTimer clock_;
    std::unique_ptr<QProgressDialog> dialog_;
    std::unique_ptr<class CloseRequestFilter> closeFilter_;      // X11
    std::unique_ptr<class WaylandCloseRequests> waylandClose_;  // Wayland
    bool closing_ = false;
    progress::Progress progress_;
};

}  // namespace frame
