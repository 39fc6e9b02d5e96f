// SPDX-License-Identifier: GPL-3.0-or-later
// A galloping search for the end of a stretch where a condition holds: the
// jumps over runs of years search where a run ends with it.
#pragma once

#include <algorithm>

namespace compound {

// The last x from `first` to `last` for which `holds` is true, where `holds`
// is true at `first` and, once false, stays false: found by galloping from
// `guess` (within first..last) and bisecting, so it costs about
// 2 log2 |answer - guess| calls.
//     LastWhere<int>(0, 100, 3, [](int x) { return x * x <= 50; })   ->  7
//     LastWhere<int>(0, 100, 90, [](int x) { return x <= 100; })      ->  100
template <typename Int, typename Holds>
Int LastWhere(Int first, Int last, Int guess, const Holds& holds) {
    Int holding = first, failing = last + 1;  // past `last` counts as failing
    if (holds(guess)) {
        holding = guess;
        for (Int stride = 1; holding < last; stride *= 2) {
            const Int probe = holding + std::min(stride, last - holding);
            if (!holds(probe)) {
                failing = probe;
                break;
            }
            holding = probe;
        }
    } else {
        failing = guess;
        for (Int stride = 1;; stride *= 2) {
            const Int probe = failing - std::min(stride, failing - first);
            if (holds(probe)) {
                holding = probe;
                break;
            }
            failing = probe;
        }
    }
    while (failing - holding > 1) {
        const Int middle = holding + (failing - holding) / 2;
        (holds(middle) ? holding : failing) = middle;
    }
    return holding;
}

}  // namespace compound
