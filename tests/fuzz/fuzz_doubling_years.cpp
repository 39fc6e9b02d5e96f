// SPDX-License-Identifier: GPL-3.0-or-later
// renditor's doubling count on the texts of its two fields, read as the
// click reads them, against the literal year loop: wherever the loop ends
// within kLoopYears years the count is the loop's, and so is its overflow;
// where it runs longer the count is larger, or the loop has no end or none
// in range. The seeds hold the rates where the answers are subtle: around
// -200 % (the sign turns, the magnitude may stand still), -100 %, 0, and the
// smallest rates that still change the capital, with denormal capitals and
// capitals near the largest double.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fuzzfields.h"
#include "verdopplung.h"
#include "verdopplungsschleife.h"

using namespace fuzzfields;
using numtext::Integer;

namespace {

// Counts up to kLoopYears are compared; a loop said to have no end, or an
// overflow, is followed for kEndlessYears.
constexpr Integer kLoopYears = 20000;
constexpr Integer kEndlessYears = 1000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto fields = Fields<2>(data, size);
    const std::string_view kapitalText = fields[0], zinssatzText = fields[1];
    double K = 0, p = 0;
    const Outcome read = Click([&] {
        K = numtext::TextToReal(kapitalText);
        p = numtext::TextToReal(zinssatzText);
    });
    if (!read.done()) {
        Check(read.kind == Outcome::Conversion || read.failed(numtext::kOverflow), "a field fails only to be read");
        return 0;
    }
    // A rate below -200 % turns the sign every year; for a normal capital
    // whose count is not short the years may be run one by one, up to
    // 2147483647 of them (also just below -200 %, where the magnitude may
    // yet stand still): the unit tests look at those, not every fuzz input.
    // Denormal capitals are followed in whole steps and taken here too.
    if (p < -200 && std::fabs(K) >= 0x1p-1021) {
        const double years = std::log(2.0) / std::log1p((-p - 200.0) / 100.0);
        if (years > 1e5) return 0;
    }

    Integer count = -1;
    const Outcome fast = Click([&] { count = verdopplung::Verdopplungsjahre(K, p); });
    Integer loopCount = -1;
    const Integer limit = fast.done() ? kLoopYears : kEndlessYears;
    const Outcome loop = Click([&] { loopCount = verdopplung::VerdopplungsjahreSchrittweise(K, p, limit); });
    const bool loopGoesOn = loop.refused(verdopplung::kTooManyYears);
    Check(loop.done() || loopGoesOn || loop.failed(numtext::kOverflow), "the loop ends, overflows or goes on");

    if (fast.done()) {
        Check(count >= 0, "a count of years is not negative");
        Check(loop.done() ? count == loopCount : loopGoesOn && count > limit, "the count is the loop's");
    } else if (fast.refused(verdopplung::kNeverDoubles)) {
        // The loop goes on; a capital that shrinks from the first year, at
        // a rate from -200 % up to 0 %, may first overflow in the product K p.
        // A shrinking capital or one whose magnitude stands still: the loop goes on.
        Check(loopGoesOn, "a loop said to have no end has none");
    } else if (fast.refused(verdopplung::kTooManyYears)) {
        Check(loopGoesOn, "a loop of more than 2147483647 years goes on");
    } else {
        Check(fast.failed(numtext::kOverflow), "the count fails only with its own messages or an overflow");
        Check(loopGoesOn || loop.failed(numtext::kOverflow), "an overflow is the loop's");
    }
    return 0;
}
