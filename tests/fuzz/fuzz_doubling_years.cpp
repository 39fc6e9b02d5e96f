// renditor's doubling count on the texts of its two fields, read as the
// click reads them, against the literal year loop: wherever the loop ends
// within kLoopYears years the count is the loop's; where it runs longer the
// count is larger, or the loop has no end or none in range; an overflow of
// the count is one of the loop's.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fuzzfields.h"
#include "verdopplung.h"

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
    // A rate below -200 % swings the sign and is run year by year: where
    // that takes more than about 1e5 years (and is still counted) the unit
    // tests look at it, not every fuzz input.
    if (p < -200) {
        const double years = std::log(2.0) / std::log1p((-p - 200.0) / 100.0);
        if (years > 1e5 && years < 1e10) return 0;
    }

    Integer count = -1;
    const Outcome fast = Click([&] { count = udoppel::Verdopplungsjahre(K, p); });
    Integer loopCount = -1;
    const Integer limit = fast.done() ? kLoopYears : kEndlessYears;
    const Outcome loop = Click([&] { loopCount = udoppel::VerdopplungsjahreSchrittweise(K, p, limit); });
    const bool loopGoesOn = loop.failed(udoppel::kTooManyYears);
    Check(loop.done() || loopGoesOn || loop.failed(numtext::kOverflow), "the loop ends, overflows or goes on");

    if (fast.done()) {
        Check(count >= 0, "a count of years is not negative");
        Check(loop.done() ? count == loopCount : loopGoesOn && count > limit, "the count is the loop's");
    } else if (fast.failed(udoppel::kNeverDoubles)) {
        // The loop goes on; a capital that shrinks from the first year, at
        // a rate from -200 % up to 0 %, may first overflow in the product K p.
        Check(loopGoesOn || (loop.failed(numtext::kOverflow) && p >= -200 && p <= 0), "a loop said to have no end has none");
        Check(K == 0 || p >= -200, "a capital whose sign swings grows: its loop ends");
    } else if (fast.failed(udoppel::kTooManyYears)) {
        Check(loopGoesOn, "a loop of more than 2147483647 years goes on");
    } else {
        Check(fast.failed(numtext::kOverflow), "the count fails only with its own messages or an overflow");
        Check(loopGoesOn || loop.failed(numtext::kOverflow), "an overflow is the loop's");
    }
    return 0;
}
