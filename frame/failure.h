// SPDX-License-Identifier: GPL-3.0-or-later
// What the user is told of a failed handler, and where it is told.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace frame {

// What the user is told of a failed handler: the message of a failure the
// programs throw on purpose. Any other exception is a fault of the program,
// not a message of its computation: its type and text go to the error
// output, and the user is told of an internal fault.
//     ArithmeticError "Gleitkommaüberlauf"  ->  "Gleitkommaüberlauf"
//     std::logic_error "kaputt"             ->  "Interner Programmfehler",
//         stderr "<program>: interner Fehler: std::logic_error: kaputt"
std::string FailureMessage(const std::exception& error);

// Where failure reports go: the modal ErrorBox, or, while a
// ScopedErrorReporter lives, its reporter, for every window; the reporter
// before it comes back when it ends. Tests record reports so.
//     {
//         const ScopedErrorReporter recording([&](QWidget&, const QString& text) { reports << text; });
//         ... a click that fails: its report goes to `reports`
//     }
//     ... a click that fails: the ErrorBox shows its report
using ErrorReporter = std::function<void(QWidget& window, const QString& text)>;
class ScopedErrorReporter {
public:
    explicit ScopedErrorReporter(ErrorReporter reporter);
    ~ScopedErrorReporter();
    ScopedErrorReporter(const ScopedErrorReporter&) = delete;
    ScopedErrorReporter& operator=(const ScopedErrorReporter&) = delete;

private:
    ErrorReporter previous_;
};

// Reports the message of a failed handler of `window` (ErrorText: with its
// full stop).
void ReportFailure(QWidget& window, std::string_view message);

}  // namespace frame
