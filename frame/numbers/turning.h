// SPDX-License-Identifier: GPL-3.0-or-later
// A capital whose sign turns every year: the interest year of the loops
// (interest_year.h) at a rate p below -100 %, where the factor 1 + p / 100
// is negative,
//
//     z := K * p / 100;  K := K + z        (each operation rounded to double)
//
// followed run after run, exactly as the loop goes through its years one by
// one.
//
// With q = -p and a = |K| the year gives the capital -(b - a), its sign
// turned, where b = (a q) / 100 with the product and the quotient rounded:
// rounding treats both signs alike, so the magnitudes follow the one map
// a -> b(a) - a whatever the sign. Below -200 % the magnitude grows by about
// (q - 200) / 100 of itself a year. Just below -200 % that growth is a small
// number of units of the magnitude's last place, and the roundings of b
// move each year's step by a unit or two, now up, now down: the step is no
// monotone function of the magnitude (b is, b - a is not), so there are no
// long runs of equal steps as for a growing capital (growth.h).
//
// What repeats instead are blocks. Where P years take the magnitude from m
// to m + D units of its binade, the same P years started D units further
// give the same roundings, each value moved by a fixed amount: the product
// a q by D q, the quotient b by 2 D, the difference by D. That holds as long
// as every exact value stays within the stretch that rounds to the same
// double, each amount stays in its binade, and no limit is passed. Each of
// these conditions is linear in the number of repeats, so the largest
// number of repeats for which all of them hold is found with one division
// per condition. A rounding is kept either exactly (the product moves by
// whole spacings plus a remainder, and the remainder stays on its side) or
// because the exact quotient stays farther from the edge of its rounding
// than the product's rounding can move it. Blocks are looked for in the
// loop's own years, which are taken meanwhile, and each year of a block is
// worked out again in integers and compared with the loop's before it
// counts: the result is the loop's to the last bit, never an estimate.
//
// Just around -200 %, where q is 200 and a few million units of its last
// place at most and the loop is slowest, the years need no double
// operation at all: a year's three roundings depend only on the
// magnitude's last 4 or 5 bits and on how far rest m, the part of the
// product beyond 200 times the magnitude, has come; a table gives the step
// (derived in drift.h). While rest m stays within one 2^48th, the
// steps go round a cycle of a few years: the years until rest m reaches
// the next 2^48th are taken in one go, from a few sums of the table worked
// out once. Blocks are looked for where the table does not reach (denormal
// magnitudes, rates farther from -200 %), as long as they save more than
// the search costs.
//
// Worked example: 1 at -200.0000001 %. The first year takes the magnitude
// from 2^52 units of 2^-52 to 4503599631874096, 4503600 units more, the
// table's step for its last 4 bits (0) and its drift; the drift moves on to
// the next 2^48th after 18 years, and those years are taken in one go. The
// 693 million years until the capital is above 2 are 56 million such
// rows, in a fifth of the loop's time. At -200.000000000001 % the capital 3E-310 (60720675992193
// steps of 2^-1074, a denormal) gains one step a year, and that year
// repeats as a block for all 2147483647 years.
//
//     compound::TurningLimits limits{.years = 2147483647, .above = 2.0};
//     compound::Run run = compound::Turn(1.0, -200.0000001, limits, progress);
//     // run.stop == Stop::Limit, run.years == 693147223: the next year ends
//     // with a positive capital above 2; the caller takes it itself.
#pragma once

#include <cstdint>

#include "progress.h"
#include "run.h"

namespace compound {

// The years from `capital` (finite) at `rate` (below -100, in percent) up to
// the first stop: Years, Limit (the next year is not taken; the caller does
// it with its own checked operations) or Cycle. Calls `progress` every few
// thousand years or blocks; a progress::Cancelled it throws passes through.
Run Turn(double capital, double rate, const TurningLimits& limits, progress::Progress& progress, Report report = {});

}  // namespace compound
