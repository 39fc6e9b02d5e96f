// SPDX-License-Identifier: GPL-3.0-or-later
// risikowahl's risk on the texts of its two answer fields: the table of the
// four answers, where 1 is yes and every other number no.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzzfields.h"
#include "krebsrisiko.h"

using namespace fuzzfields;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto fields = Fields<2>(data, size);
    const std::string_view raucherText = fields[0], sportlerText = fields[1];
    numtext::Integer raucher = 0, sportler = 0;
    const Outcome read = Click([&] {
        raucher = numtext::TextToInteger(raucherText);
        sportler = numtext::TextToInteger(sportlerText);
    });
    if (!read.done()) {
        Check(QuotesText(read, raucherText, "ist kein gültiger Integerwert") ||
                  QuotesText(read, sportlerText, "ist kein gültiger Integerwert"),
              "a field fails only to be read");
        return 0;
    }
    //                                    not athlete, athlete
    constexpr std::string_view kTable[2][2] = {{"30%", "20%"},   // not a smoker
                                               {"60%", "50%"}};  // smoker
    const std::string_view want = kTable[raucher == 1][sportler == 1];
    Check(krebsrisiko::Krebsrisiko(raucher, sportler) == want, "the risk of the two answers");
    return 0;
}
