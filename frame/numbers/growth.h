// SPDX-License-Identifier: GPL-3.0-or-later
// A capital growing at a positive rate, year after year, as the course's
// loops compute it (interest_year.h):
//
//     z := K * p / 100;  K := K + z        (each operation rounded to double)
//
// Run after run of years in one go, exactly as the loop would go through
// them one by one. With a small rate the interest is a number of units of
// the capital's last place, and that number stays the same for runs of
// years: the capital walks through its binade in equal steps. Grow takes a
// long run in one jump; it finds the run's end by asking the rounded
// interest itself (a monotone function of the capital). Runs of a few
// years, and years whose step changes every year, it takes with the rate
// in fixed point: a capital of x units adds x rate / 100 units rounded, and
// a run ends where that passes half a unit, at capitals 100 / rate units
// apart. Integer products and comparisons decide each run's end or year's
// step wherever the double interest cannot round the other way (a margin
// covers its two roundings); the loop's own year takes the few others.
// From 0.39 % on, where a binade lasts 178 years at most, Grow is the loop.
// So the result is the loop's to the last bit, never an estimate, and a
// click follows hundreds of millions of years at once.
//
// Worked example: 2^52 at 3e-14 %. The interest of 2^52 is 1.35 units of
// its last place (1), rounded to 1: every year adds exactly 1 until the
// interest reaches 1.5 units at 5e15, about 5e14 years later; one jump
// takes them all. Then every year adds 2, and so on.
//
//     compound::Limits limits{.years = 4'000'000'000, .end = 2 * K0};
//     compound::Run run = compound::Grow(K0, p, limits, progress);
//     // run.years years done, run.capital after them. Stop::Limit: the
//     // next year ends above 2 K0 (or fails); the caller takes it itself.
//
// A negative capital at a positive rate follows the same years with the
// sign turned (rounding treats both signs alike); the limits then hold for
// its magnitude.
#pragma once

#include "progress.h"
#include "run.h"

namespace compound {

// The years from `capital` (finite) at `rate` (> 0, in percent) up to the
// first stop. Calls `progress` every few thousand years or runs (a few
// milliseconds at most); a progress::Cancelled it throws passes through.
Run Grow(double capital, double rate, const Limits& limits, progress::Progress& progress, Report report = {});

}  // namespace compound
