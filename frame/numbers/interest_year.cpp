// SPDX-License-Identifier: GPL-3.0-or-later
#include "interest_year.h"

namespace compound {

Year CheckedYear(double capital, double rate) {
    using numtext::Real;
    // Multiplying first means 1e300 at 1e10 percent throws, although the interest itself, 1e308,
    // would fit.
    const Real interest = Real(capital) * Real(rate) / Real(100.0);
    return {interest.value(), (Real(capital) + interest).value()};
}

}  // namespace compound
