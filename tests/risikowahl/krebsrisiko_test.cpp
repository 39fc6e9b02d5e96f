// SPDX-License-Identifier: GPL-3.0-or-later
// The risk table: only an answer of 1 is yes.
#include <gtest/gtest.h>

#include <limits>

#include "krebsrisiko.h"

// Holds the answer for each pair of inputs against its text, comparing characters rather than
// pointers. The pair 257, 257 has a low byte of 1 in both numbers and must still count as no.
TEST(Krebsrisiko, FourCases) {
    constexpr numtext::Integer kMin = std::numeric_limits<numtext::Integer>::min();
    const struct {
        numtext::Integer raucher, sportler;
        const char* risiko;
    } faelle[] = {
        {1, 1, "50%"},  {1, 0, "60%"},  {1, 5, "60%"},  {1, -1, "60%"},
        {0, 1, "20%"},  {2, 1, "20%"},  {kMin, 1, "20%"},
        {0, 0, "30%"},  {2, 0, "30%"},  {-1, 11, "30%"}, {257, 257, "30%"},
    };
    for (const auto& f : faelle) EXPECT_STREQ(krebsrisiko::Krebsrisiko(f.raucher, f.sportler), f.risiko) << f.raucher << ", " << f.sportler;
}
