// SPDX-License-Identifier: GPL-3.0-or-later
// The leap-year sentence, over positive, zero and negative years.
#include <gtest/gtest.h>

#include <limits>

#include "schaltjahr.h"

using schaltjahr::Schaltjahrtext;

TEST(Schaltjahrtext, ThreeSentences) {
    const std::pair<numtext::Integer, const char*> faelle[] = {
        {2004, "Ist ein Schaltjahr"},  {2000, "ist ein Schaltjahr"},  {1900, "ist kein Schaltjahr"},
        {2001, "ist kein Schaltjahr"}, {1600, "ist ein Schaltjahr"},  {2100, "ist kein Schaltjahr"},
        {0, "ist ein Schaltjahr"},     {1, "ist kein Schaltjahr"},    {2, "ist kein Schaltjahr"},
        {-1, "ist kein Schaltjahr"},   {-2, "ist kein Schaltjahr"},   {-4, "Ist ein Schaltjahr"},
        {-100, "ist kein Schaltjahr"}, {-400, "ist ein Schaltjahr"},  {-1996, "Ist ein Schaltjahr"},
        {std::numeric_limits<numtext::Integer>::max(), "ist kein Schaltjahr"},
        {std::numeric_limits<numtext::Integer>::min(), "Ist ein Schaltjahr"},  // -2147483648: by 4, not by 100
        {2147483600, "ist ein Schaltjahr"}, {-2147483600, "ist ein Schaltjahr"},
    };
    for (const auto& [jahr, text] : faelle) EXPECT_STREQ(Schaltjahrtext(jahr), text) << jahr;
}
