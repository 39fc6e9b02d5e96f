// SPDX-License-Identifier: GPL-3.0-or-later
// How many whole years of yearly compound interest a capital needs until it
// is worth more than twice its start.
//
// The model is the course's loop, in doubles, each operation rounded:
//     K0 := K; n := 0; while K <= 2 K0: z := K p / 100; K := K + z; n := n + 1
// and the answer is how that loop would end if its count had no bound: in
// year n with n (if n <= 2147483647), by an operation leaving the doubles
// ("Gleitkommaüberlauf", if in a year up to 2147483647), never (the capital
// comes back to an earlier value or stands still below twice its start), or
// after more than 2147483647 years. A click must answer at once, so no
// year-by-year loop runs where the years can be taken in bulk: at a small
// positive rate the interest adds the same number of units of the capital's
// last place for long runs of years, and each run is taken in one jump
// (compound::Grow); below -200 %, where the sign turns every year, blocks
// of years that repeat with the same roundings are taken in one jump
// (compound::Turn). This core adds only its own question: the first year
// that ends above twice the start.
//
// Worked example: 1 at 0.0000001 %. The interest of 1 is 1e-9, about 4.5
// million units of 1's last place (2^-52); the capital grows by that many
// units each year for about 220 years, then by one unit more for the next
// 220, and so on: 693147181 years, taken in about 4.5 million jumps.
#pragma once

#include "numtext.h"
#include "progress.h"

namespace verdopplung {

inline constexpr const char* kNeverDoubles = "Das Kapital verdoppelt sich nie";
inline constexpr const char* kTooManyYears = "Die Verdopplung dauert mehr als 2147483647 Jahre";

// The count of the loop above. Where the loop never ends, or would need more
// than 2147483647 years, the answer is a numtext::Refusal with kNeverDoubles
// or kTooManyYears; an operation leaving the doubles fails with
// ArithmeticError "Gleitkommaüberlauf". Calls `progress` with the years done of 2147483647
// every few milliseconds of a long count; a progress::Cancelled it throws
// passes through.
numtext::Integer Verdopplungsjahre(double capital, double rate,
                                   progress::Progress& progress = progress::Unwatched());

}  // namespace verdopplung
