// SPDX-License-Identifier: GPL-3.0-or-later
// One year of the course's interest loops, on a capital K at a rate p in
// percent, each operation rounded to double:
//
//     z := K * p / 100;  K := K + z
//
// once with every operation checked as numtext::Real checks it (what the
// loops themselves do), and once on plain doubles, for the fast paths that
// have ruled out every failure before they run a year.
#pragma once

#include "numtext.h"

namespace compound {

// One year of the loop, z := K p / 100; K := K + z, each operation checked
// as numtext::Real checks it: K p, the division and K + z in this order,
// the first that leaves the doubles throwing its ArithmeticError.
//     CheckedYear(1000, 10)    ->  {.interest = 100, .capital = 1100}
//     CheckedYear(1e300, 1e10) ->  ArithmeticError kOverflow (K p)
struct Year {
    double interest, capital;
};
Year CheckedYear(double capital, double rate);

// The same year on plain doubles, where no operation can leave them or the
// caller looks at the result itself.
inline double InterestOf(double capital, double rate) { return capital * rate / 100.0; }
inline double UncheckedYear(double capital, double rate) { return capital + InterestOf(capital, rate); }

}  // namespace compound
