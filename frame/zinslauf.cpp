#include "zinslauf.h"

#include <algorithm>
#include <cmath>

namespace zinslauf {
namespace {

constexpr double kSmallestStep = 0x1p-1074;
// Years or runs between two calls of the progress.
constexpr int kStepsPerReport = 4096;
// Runs shorter than this many years are taken year by year: finding a run's
// end costs a few evaluations of the interest.
constexpr double kShortestRunWorthASearch = 4;

double interestOf(double capital, double rate) { return capital * rate / 100.0; }

// The capitals from 2^(e-1) up to 2^e, all whole multiples of one unit, the
// spacing of the doubles there. The denormals and the smallest normal
// binade share the unit 2^-1074 and are taken as one.
struct Binade {
    double unit = 0;
    double perUnit = 0;  // 1 / unit where that is a double (down to capitals of about 1e-292), else 0
    double end = 0;      // the first capital past the binade; infinite for the top one
    std::int64_t unitsEnd = 0;

    explicit Binade(double capital) {
        int exponent = 0;
        std::frexp(capital, &exponent);
        exponent = std::max(exponent, -1021);
        const int unitExponent = exponent - 53;
        unit = std::ldexp(1.0, unitExponent);
        perUnit = unitExponent >= -1023 ? std::ldexp(1.0, -unitExponent) : 0.0;
        end = std::ldexp(1.0, exponent);
        unitsEnd = std::int64_t{1} << 53;
    }

    // Exact for every amount that is a multiple of the unit, and for every
    // other below the binade's end (a scaling by a power of two).
    double units(double amount) const { return perUnit != 0 ? amount * perUnit : amount / unit; }

    // The largest capital in units at or below limit >= 0; unitsEnd where
    // the limit lies beyond the binade.
    std::int64_t unitsAtMost(double limit) const {
        if (!(limit < end)) return unitsEnd;
        return static_cast<std::int64_t>(units(limit));
    }
};

// Does a year's interest add `step` units to a capital of `units` units?
// Where every double is a whole number of units (the finest spacing), the
// interest must be exactly step units; else within half a unit of them, the
// halves included only where they round to step: from an even capital with
// an even step (a tie rounds to the even neighbour, and every capital of
// such a run stays even). A run of equal steps is a stretch of capitals
// whose interest passes this test; the interest grows with the capital, so
// the stretch ends at the first capital whose interest is too large.
class EqualSteps {
public:
    EqualSteps(const Binade& binade, double rate, std::int64_t units, std::int64_t step)
        : binade_(binade),
          rate_(rate),
          finest_(binade.unit == kSmallestStep),
          tiesIncluded_(finest_ || (units % 2 == 0 && step % 2 == 0)) {
        const double half = finest_ ? 0.0 : 0.5;
        largest_ = (static_cast<double>(step) + half) * binade.unit;
        smallest_ = (static_cast<double>(step) - half) * binade.unit;
    }

    bool notTooLarge(double interest) const { return tiesIncluded_ ? interest <= largest_ : interest < largest_; }
    bool notTooSmall(double interest) const { return tiesIncluded_ ? interest >= smallest_ : interest > smallest_; }
    bool adds(double interest) const { return notTooSmall(interest) && notTooLarge(interest); }
    bool stillAdds(std::int64_t units) const {
        return notTooLarge(interestOf(static_cast<double>(units) * binade_.unit, rate_));
    }

    // The last capital from `first` on (which adds the step) that still adds
    // it, at most `last`: from a linear guess, corrected by a galloping
    // search and bisection.
    std::int64_t lastAdding(std::int64_t first, double firstInterest, std::int64_t last) const {
        const double guessed = static_cast<double>(first) * (largest_ / firstInterest);
        const std::int64_t guess = guessed >= static_cast<double>(last)
                                       ? last
                                       : std::max(first, static_cast<std::int64_t>(guessed));
        std::int64_t adding = first, tooLarge = last + 1;  // past `last` counts as too large
        if (stillAdds(guess)) {
            adding = guess;
            for (std::int64_t stride = 1; adding < last; stride *= 2) {
                const std::int64_t probe = std::min(adding + stride, last);
                if (!stillAdds(probe)) {
                    tooLarge = probe;
                    break;
                }
                adding = probe;
            }
        } else {
            tooLarge = guess;
            for (std::int64_t stride = 1;; stride *= 2) {
                const std::int64_t probe = std::max(tooLarge - stride, first);
                if (stillAdds(probe)) {
                    adding = probe;
                    break;
                }
                tooLarge = probe;
            }
        }
        while (tooLarge - adding > 1) {
            const std::int64_t middle = adding + (tooLarge - adding) / 2;
            (stillAdds(middle) ? adding : tooLarge) = middle;
        }
        return adding;
    }

private:
    const Binade& binade_;
    double rate_;
    bool finest_, tiesIncluded_;
    double largest_ = 0, smallest_ = 0;  // the interest that still adds the step
};

// The magnitude of the capital, growing.
class Growth {
public:
    Growth(double magnitude, double rate, const Limits& limits)
        : rate_(rate), limits_(limits), capital_(magnitude), binade_(magnitude) {}

    Stop run(progress::Progress& progress, const Report& report) {
        for (int sinceReport = 0;; ++sinceReport) {
            if (sinceReport == kStepsPerReport) {
                progress(report.done + years_, report.total);
                sinceReport = 0;
            }
            if (years_ >= limits_.years) return Stop::Years;
            if (capital_ > limits_.start) return Stop::Limit;
            const double interest = interestOf(capital_, rate_);
            const double next = capital_ + interest;  // infinite where K p or K + z overflows
            if (!std::isfinite(next) || next > limits_.end) return Stop::Limit;
            if (next == capital_) return Stop::Still;
            if (!(runsPay_ && jumpRun(interest, next))) {
                capital_ = next;
                ++years_;
            }
            if (capital_ >= binade_.end) enterBinade();
        }
    }

    double capital() const { return capital_; }
    std::int64_t years() const { return years_; }

private:
    void enterBinade() {
        binade_ = Binade(capital_);
        runsPay_ = true;
    }

    // Takes the run of years that add the same units as the year from the
    // capital to `next` (`interest` its interest), as far as the limits let
    // it go; false where there is no such run to take.
    bool jumpRun(double interest, double next) {
        if (next >= binade_.end) return false;
        const std::int64_t first = static_cast<std::int64_t>(binade_.units(capital_));
        const std::int64_t step = static_cast<std::int64_t>(binade_.units(next - capital_));
        if (step < 1 || first + step >= binade_.unitsEnd) return false;
        // A run lasts about 100 / (rate step) years, and the step only grows
        // within the binade: once runs are short they stay short.
        if (rate_ * static_cast<double>(step) * kShortestRunWorthASearch > 100.0) {
            runsPay_ = false;
            return false;
        }
        const EqualSteps equal(binade_, rate_, first, step);
        // A tie from an odd capital: the year is taken plainly, the next starts even.
        if (!equal.adds(interest)) return false;

        // Every year of the run ends inside the binade, at or below the end
        // limit, and starts at or below the start limit.
        const std::int64_t lastStartInBinade = binade_.unitsEnd - 1 - step;
        const std::int64_t lastStart = equal.lastAdding(first, interest, lastStartInBinade);
        std::int64_t years = (lastStart - first) / step + 1;
        years = std::min(years, (binade_.unitsAtMost(limits_.end) - first) / step);
        years = std::min(years, (binade_.unitsAtMost(limits_.start) - first) / step + 1);
        years = std::min(years, limits_.years - years_);
        if (years < 1) return false;
        capital_ = static_cast<double>(first + years * step) * binade_.unit;
        years_ += years;
        return true;
    }

    const double rate_;
    const Limits limits_;
    double capital_;
    std::int64_t years_ = 0;
    Binade binade_;
    bool runsPay_ = true;
};

}  // namespace

Run Grow(double capital, double rate, const Limits& limits, progress::Progress& progress, Report report) {
    Growth growth(std::fabs(capital), rate, limits);
    const Stop stop = growth.run(progress, report);
    return {std::copysign(growth.capital(), capital), growth.years(), stop};
}

}  // namespace zinslauf
