// SPDX-License-Identifier: GPL-3.0-or-later
// The doubling loop itself, year by year: what the unit tests, the fuzz
// target and the benchmark hold the count of verdopplung.h against.
#pragma once

#include <cstdint>

#include "verdopplung.h"
#include "interest_year.h"

namespace verdopplung {

// K0 := K; n := 0; while K <= 2 K0: z := K p / 100; K := K + z; n := n + 1,
// each year checked; gives up with kTooManyYears after `limit` years.
//     VerdopplungsjahreSchrittweise(1000, 5)     ->  15
//     VerdopplungsjahreSchrittweise(1000, 0, 9)  ->  kTooManyYears after 9 years
inline numtext::Integer VerdopplungsjahreSchrittweise(double kapital, double zinssatz,
                                                      numtext::Integer limit = 2147483647) {
    const double target = kapital * 2.0;  // compared only; infinite past the range
    std::int64_t years = 0;
    double capital = kapital;
    while (capital <= target) {
        if (years == limit) throw numtext::Refusal(kTooManyYears);
        capital = compound::CheckedYear(capital, zinssatz).capital;
        ++years;
    }
    return static_cast<numtext::Integer>(years);
}

}  // namespace verdopplung
