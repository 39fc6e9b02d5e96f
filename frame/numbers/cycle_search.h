// SPDX-License-Identifier: GPL-3.0-or-later
// Brent's search for a cycle, for loops over doubles that may come back to
// a value they had before and then repeat for ever.
#pragma once

#include <bit>
#include <cstdint>

namespace compound {

// Brent's search for a cycle in a sequence whose every value follows from
// the one before alone: each value is compared with the one remembered
// last, and the value after 1, 2, 4, 8, ... more steps is remembered in
// turn, so a sequence that comes back to an earlier value is noticed
// within its tail and a few turns of the cycle. `start` is the value the
// sequence starts from, or one that does not occur in it.
//     CycleSearch cycle(4);  cycle.Repeats(2) -> false  (2 remembered)
//                            cycle.Repeats(1) -> false
//                            cycle.Repeats(2) -> true   (2, 1, 2, 1, ... for ever)
// Values are compared by their bits, which costs less than comparing
// doubles where they are denormal (and tells 0 from -0: a sequence that
// reaches 0 from -0 is noticed a value later).
class CycleSearch {
public:
    explicit CycleSearch(double start = 0) : remembered_(std::bit_cast<std::uint64_t>(start)) {}

    // Whether `next`, the sequence's next value, is the one remembered.
    bool Repeats(double next) {
        const auto bits = std::bit_cast<std::uint64_t>(next);
        if (bits == remembered_) return true;
        if (++length_ == power_) {
            remembered_ = bits;
            power_ *= 2;
            length_ = 0;
        }
        return false;
    }

private:
    std::uint64_t remembered_;
    std::int64_t power_ = 1, length_ = 0;
};

}  // namespace compound
