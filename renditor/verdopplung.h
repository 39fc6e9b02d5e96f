// How many whole years of yearly compound interest a capital needs until it
// is worth more than twice its start.
#pragma once

#include "numtext.h"
#include "progress.h"

namespace udoppel {

inline constexpr const char* kNeverDoubles = "Das Kapital verdoppelt sich nie";
inline constexpr const char* kTooManyYears = "Die Verdopplung dauert mehr als 2147483647 Jahre";

// The count of the yearly loop
//     K0 := K; n := 0; while K <= 2 K0: z := K p / 100; K := K + z; n := n + 1
// in double arithmetic, each operation rounded to double. Where the loop
// never ends, or would need more than 2147483647 years, ArithmeticError
// with kNeverDoubles or kTooManyYears; a capital leaving the range of
// doubles, ArithmeticError "Gleitkommaüberlauf". Runs no year-by-year loop
// where long runs of years add the same amount.
numtext::Integer Verdopplungsjahre(double kapital, double zinssatz, progress::Progress& progress = progress::Unwatched());

// The loop itself, year by year, for comparison; gives up with kTooManyYears
// after `limit` years.
numtext::Integer VerdopplungsjahreSchrittweise(double kapital, double zinssatz, numtext::Integer limit = 2147483647);

}  // namespace udoppel
