// SPDX-License-Identifier: GPL-3.0-or-later
#include "failure.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>
#include <utility>

#include "errorbox.h"
#include "numtext.h"

namespace frame {
namespace {

// The one reporter all windows share: ReportFailure asks it at each call, and ScopedErrorReporter
// swaps another in and later puts the earlier one back. It starts empty, which sends reports to
// the ErrorBox.
ErrorReporter& errorReporter() {
    static ErrorReporter reporter;
    return reporter;
}

}  // namespace

std::string FailureMessage(const std::exception& error) {
    if (dynamic_cast<const numtext::ConversionError*>(&error) || dynamic_cast<const numtext::ArithmeticError*>(&error) ||
        dynamic_cast<const numtext::Refusal*>(&error))
        return error.what();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; when it fails the
    // pointer is null and the raw type name is printed instead.
    const std::unique_ptr<char, decltype(&std::free)> type(
        abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status), &std::free);
    std::fprintf(stderr, "%s: interner Fehler: %s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 status == 0 && type ? type.get() : typeid(error).name(), error.what());
    return "Interner Programmfehler";
}

// Scopes may nest, but must end in the reverse order of their start, since each puts back the
// reporter it found.
ScopedErrorReporter::ScopedErrorReporter(ErrorReporter reporter)
    : previous_(std::exchange(errorReporter(), std::move(reporter))) {}

ScopedErrorReporter::~ScopedErrorReporter() { errorReporter() = std::move(previous_); }

void ReportFailure(QWidget& window, std::string_view message) {
    const QString text = ErrorText(message);
    if (errorReporter())
        errorReporter()(window, text);
    else
        ErrorBox(&window, text);
}

}  // namespace frame
