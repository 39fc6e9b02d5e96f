// SPDX-License-Identifier: GPL-3.0-or-later
// kalenderpruefer's sentence on the text of its year field, against the
// Gregorian rule written as one formula over all year numbers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzzfields.h"
#include "schaltjahr.h"

using namespace fuzzfields;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    numtext::Integer jahr = 0;
    const Outcome read = Click([&] { jahr = numtext::TextToInteger(text); });
    if (!read.done()) {
        Check(QuotesText(read, text, "ist kein gültiger Integerwert"), "the field fails only to be read");
        return 0;
    }
    const std::int64_t y = jahr;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    const std::string_view want = !leap ? schaltjahr::kKeinSchaltjahr
                                  : y % 100 != 0 ? schaltjahr::kSchaltjahrOhneHundert
                                                 : schaltjahr::kSchaltjahr;
    Check(schaltjahr::Schaltjahrtext(jahr) == want, "the sentence of the year");
    return 0;
}
