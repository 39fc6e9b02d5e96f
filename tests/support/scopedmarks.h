// SPDX-License-Identifier: GPL-3.0-or-later
// The regional marks for the length of a scope, for every test; no Qt.
#pragma once

#include <string>
#include <string_view>

#include "numtext.h"

namespace testsupport {

// Sets the decimal and group marks as numtext::SetMarks does, and puts back
// the marks before it when it ends.
//     {
//         const ScopedMarks marks(".", ",");
//         numtext::TextToReal("3.5")   ->  3.5
//     }
//     numtext::TextToReal("3.5")       ->  refused again (German marks)
class ScopedMarks {
public:
    ScopedMarks(std::string_view decimal, std::string_view group)
        : decimal_(numtext::DecimalMark()), group_(numtext::GroupMark()) {
        numtext::SetMarks(decimal, group);
    }
    ~ScopedMarks() { numtext::SetMarks(decimal_, group_); }
    ScopedMarks(const ScopedMarks&) = delete;
    ScopedMarks& operator=(const ScopedMarks&) = delete;

private:
    std::string decimal_, group_;
};

// The German marks, "," and ".", which the examples of the tests are
// written with.
class GermanMarks : public ScopedMarks {
public:
    GermanMarks() : ScopedMarks(",", ".") {}
};

}  // namespace testsupport
