// SPDX-License-Identifier: GPL-3.0-or-later
// How a long computation says how far it got, and learns that it should stop.
//
// The computations know nothing of windows: a long loop calls its Progress
// now and then (every few thousand steps) with the work done so far and the
// whole, in its own units (years, lines). The Progress passes that on to its
// report at most once every kInterval, so calling it is cheap; a window
// turns the report into a progress dialog and lets its event loop run there.
// The report ends the computation by throwing Cancelled, which is no failure
// of the computation and passes through it untouched.
//
//     progress::Progress progress([](std::int64_t done, std::int64_t total) {
//         show(done, total);
//         if (userCancelled()) throw progress::Cancelled{};
//     });
//     Verdopplungsjahre(1, -200.0000001, progress);   // reports every 10 ms
//
// A default-constructed Progress reports nothing and never cancels.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

namespace progress {

// Thrown by a report to end the computation it came from: the user pressed
// "Abbrechen" or closed the window.
struct Cancelled {};

class Progress {
public:
    // done of total units; total is 0 where the end is not known in advance.
    using Report = std::function<void(std::int64_t done, std::int64_t total)>;
    static constexpr std::chrono::milliseconds kInterval{10};

    Progress() = default;
    explicit Progress(Report report) : report_(std::move(report)) {}

    // Hands the state on when kInterval has passed since the last report.
    void operator()(std::int64_t done, std::int64_t total) {
        if (!report_) return;
        const auto now = std::chrono::steady_clock::now();
        if (now - last_ < kInterval) return;
        last_ = now;
        report_(done, total);
    }

private:
    Report report_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// The Progress of a computation nobody watches.
inline Progress& Unwatched() {
    static Progress none;
    return none;
}

}  // namespace progress
