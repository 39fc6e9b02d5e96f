// SPDX-License-Identifier: GPL-3.0-or-later
// The message of a failure as the frame reports it, for every test; no Qt.
#pragma once

#include <optional>
#include <string>

#include "numtext.h"

namespace testsupport {

// Runs f and returns the message of the failure it throws, one the frame
// reports (ConversionError, ArithmeticError, Refusal), or nothing when f
// returns normally. Any other exception leaves the test.
template <class F>
std::optional<std::string> FailureMessage(F&& f) {
    try {
        f();
    } catch (const numtext::ConversionError& failure) {
        return failure.what();
    } catch (const numtext::ArithmeticError& failure) {
        return failure.what();
    } catch (const numtext::Refusal& failure) {
        return failure.what();
    }
    return std::nullopt;
}

}  // namespace testsupport
