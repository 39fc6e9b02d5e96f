#include "verdopplung.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace udoppel {
namespace {

using numtext::ArithmeticError;
using numtext::Integer;
using numtext::Real;

constexpr std::int64_t kMaxYears = std::numeric_limits<Integer>::max();
constexpr double kSmallestStep = 0x1p-1074;

// One year, checked: z := K p / 100; K := K + z.
double nextYear(double capital, double rate) {
    const Real interest = Real(capital) * Real(rate) / Real(100.0);
    return (Real(capital) + interest).value();
}

// With a positive capital and a positive rate the capital grows, and the
// interest is a non-decreasing function of the capital (every rounding step
// is monotone). Within one binade [2^(e-1), 2^e) the capitals are the
// integers m times the spacing u, and a year adds d = round(z / u) units.
// While z / u stays strictly between d - 1/2 and d + 1/2 every year adds the
// same d units; from an even m with an even d also at z / u = d -+ 1/2, as a
// tie rounds to the even neighbour and every m of the run stays even (an
// interest among the denormals is a whole number of 2^-1074 and can sit on
// such a tie for millions of years). Such a run is taken in one jump; its
// end is found from a linear guess, checked and corrected by a galloping
// search over the monotone interest. A run lasts about 100 / (p d) years;
// where that is short, plain years are cheaper than the search.
class GrowingCapital {
public:
    GrowingCapital(double start, double rate, progress::Progress& progress)
        : rate_(rate), target_(start * 2.0), capital_(start), progress_(progress) {}

    Integer years() {
        enterBinade();
        for (std::int64_t step = 1;; ++step) {
            if (step % 4096 == 0) progress_(years_, kMaxYears);
            if (!(capital_ <= target_)) return static_cast<Integer>(years_);
            if (years_ == kMaxYears) throw ArithmeticError(kTooManyYears);
            // The year as the loop computes it; the checked form only where
            // the plain one leaves the doubles, to raise the overflow.
            const double z = interest(capital_);
            double next = capital_ + z;
            if (!std::isfinite(next)) next = nextYear(capital_, rate_);
            if (next == capital_) throw ArithmeticError(kNeverDoubles);  // and so it stays
            if (!(runsPay_ && jumpRun(z, next))) {
                capital_ = next;
                ++years_;
            }
            if (capital_ >= binadeEnd_) enterBinade();
        }
    }

private:
    static constexpr double kShortestRunWorthASearch = 8;

    double interest(double capital) const { return capital * rate_ / 100.0; }

    // capital = m * unit with m < mEnd; binadeEnd = mEnd * unit (infinite for the top binade).
    void enterBinade() {
        int exponent = 0;
        std::frexp(capital_, &exponent);
        const int unitExponent = std::max(exponent - 53, -1074);
        unit_ = std::ldexp(1.0, unitExponent);
        // 2^-unitExponent is a double only down to capitals of about 1e-292.
        perUnit_ = unitExponent >= -1023 ? std::ldexp(1.0, -unitExponent) : 0.0;
        binadeEnd_ = std::ldexp(1.0, exponent);
        mEnd_ = std::int64_t{1} << (exponent - unitExponent);
        runsPay_ = true;
    }

    double inUnits(double amount) const { return perUnit_ != 0 ? amount * perUnit_ : amount / unit_; }

    // Takes the run of years that add the same units as the year from the
    // current capital to `next`; false where there is no such run to take.
    bool jumpRun(double z, double next) {
        if (next >= binadeEnd_) return false;
        const std::int64_t m = static_cast<std::int64_t>(inUnits(capital_));
        const std::int64_t d = static_cast<std::int64_t>(inUnits(next - capital_));
        if (d < 1 || m + d >= mEnd_) return false;
        if (rate_ * static_cast<double>(d) * kShortestRunWorthASearch > 100.0) {
            runsPay_ = false;  // d only grows within the binade, so runs only get shorter
            return false;
        }
        // Does the interest at capital x * unit add exactly d units? Where
        // every double is a whole number of units it must be d units; else
        // within half a unit of d units, the halves included where they
        // round to d (m and d even).
        const bool finest = unit_ == kSmallestStep;
        const bool closed = finest || (m % 2 == 0 && d % 2 == 0);
        const double half = finest ? 0.0 : 0.5;
        const double upper = (static_cast<double>(d) + half) * unit_;
        const double lower = (static_cast<double>(d) - half) * unit_;
        auto addsD = [&](double amount) { return closed ? amount <= upper : amount < upper; };
        auto below = [&](std::int64_t x) { return addsD(interest(static_cast<double>(x) * unit_)); };
        // A tie from an odd capital: the year is taken plainly, the next starts even.
        if (!(closed ? z >= lower : z > lower) || !addsD(z)) return false;

        // Last x >= m whose interest still rounds to d units.
        const std::int64_t top = mEnd_ - 1;
        const std::int64_t guess = std::clamp(static_cast<std::int64_t>(static_cast<double>(m) * (upper / z)), m, top);
        std::int64_t lo = m, hi = top + 1;  // below(lo) holds; below(hi) fails, or hi is past the binade
        if (below(guess)) {
            lo = guess;
            for (std::int64_t step = 1; lo < top; step *= 2) {
                const std::int64_t probe = std::min(lo + step, top);
                if (!below(probe)) {
                    hi = probe;
                    break;
                }
                lo = probe;
            }
        } else {
            hi = guess;
            for (std::int64_t step = 1;; step *= 2) {
                const std::int64_t probe = std::max(hi - step, m);
                if (below(probe)) {
                    lo = probe;
                    break;
                }
                hi = probe;
            }
        }
        while (hi - lo > 1) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            (below(mid) ? lo : hi) = mid;
        }

        // Years from x = m, m + d, ... up to the run's end are all taken, as
        // long as each lands inside the binade and starts at or below the target.
        std::int64_t jump = (lo - m) / d + 1;
        jump = std::min(jump, (mEnd_ - 1 - m) / d);
        const double targetUnits = inUnits(target_);
        if (targetUnits < static_cast<double>(mEnd_))
            jump = std::min(jump, (static_cast<std::int64_t>(targetUnits) - m) / d + 1);
        jump = std::min(jump, kMaxYears - years_);
        if (jump < 1) return false;
        capital_ = static_cast<double>(m + jump * d) * unit_;
        years_ += jump;
        return true;
    }

    const double rate_;
    const double target_;  // may be infinite: then only overflow ends the loop
    double capital_;
    std::int64_t years_ = 0;
    double unit_ = 0, perUnit_ = 0, binadeEnd_ = 0;
    std::int64_t mEnd_ = 0;
    bool runsPay_ = true;
    progress::Progress& progress_;
};

// A rate below -200 % turns the sign every year and the amount grows; the
// loop ends in a year with a positive capital above twice the start. The
// rounding does not keep the yearly steps equal here, so the years are run
// one by one, once the count has been estimated to stay in range: each year
// multiplies the amount by |1 + p/100| up to a relative error of about
// 2^-51, which over 2^31 years moves the count by far less than 1 %.
// Among the denormals the rounding is absolute and can eat the growth: the
// interest of 1 unit at -210 % is -2.1 units, rounded to -2, and the capital
// swings between 1 and -1 unit for ever: a year that turns K into -K turns
// -K into K the year after, as the rounding treats both signs alike.
// There a year can also add up to half a unit more than the rate gives, so
// for a denormal start the estimate takes the fastest growth that rounding
// allows, and "too many years" is said only where even that is too slow.
Integer alternatingCapital(double start, double rate, progress::Progress& progress) {
    double excess = (-rate - 200.0) / 100.0;
    if (start < std::numeric_limits<double>::min()) excess += 1.0 / (start / kSmallestStep);
    const double growth = std::log1p(excess);
    const double estimate = std::log(2.0) / growth;
    if (!(estimate < 1.01 * static_cast<double>(kMaxYears))) throw ArithmeticError(kTooManyYears);
    const double target = start * 2.0;
    std::int64_t years = 0;
    double capital = start;
    while (capital <= target) {
        if (years == kMaxYears) throw ArithmeticError(kTooManyYears);
        if (years % 4096 == 4095) progress(years, kMaxYears);
        const double next = nextYear(capital, rate);
        // A swing between K and -K that stays at or below the target never ends.
        if (next == -capital && std::fabs(capital) <= target) throw ArithmeticError(kNeverDoubles);
        capital = next;
        ++years;
    }
    return static_cast<Integer>(years);
}

}  // namespace

Integer Verdopplungsjahre(double kapital, double zinssatz, progress::Progress& progress) {
    if (kapital < 0) return 0;  // twice the start lies below the start: no year runs
    if (kapital == 0) throw ArithmeticError(kNeverDoubles);
    if (zinssatz > 0) return GrowingCapital(kapital, zinssatz, progress).years();
    if (zinssatz >= -200) throw ArithmeticError(kNeverDoubles);  // shrinks, or swings between K and -K
    return alternatingCapital(kapital, zinssatz, progress);
}

Integer VerdopplungsjahreSchrittweise(double kapital, double zinssatz, Integer limit) {
    const double target = kapital * 2.0;  // compared only; infinite past the range
    std::int64_t years = 0;
    double capital = kapital;
    while (capital <= target) {
        if (years == limit) throw ArithmeticError(kTooManyYears);
        capital = nextYear(capital, zinssatz);
        ++years;
    }
    return static_cast<Integer>(years);
}

}  // namespace udoppel
