// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a year number is a leap year of the Gregorian calendar, as the
// sentence the window shows.
#pragma once

#include "numtext.h"

namespace schaltjahr {

inline constexpr const char* kSchaltjahr = "ist ein Schaltjahr";
inline constexpr const char* kSchaltjahrOhneHundert = "Ist ein Schaltjahr";  // divisible by 4, not by 100
inline constexpr const char* kKeinSchaltjahr = "ist kein Schaltjahr";

// Divisibility on the remainder with the dividend's sign, so negative years
// follow the same rule.
const char* Schaltjahrtext(numtext::Integer jahr);

}  // namespace schaltjahr
