// SPDX-License-Identifier: GPL-3.0-or-later
// Why a run stopped, as a word for the tests' messages.
#pragma once

#include "run.h"

namespace compound {

inline const char* StopName(Stop stop) {
    switch (stop) {
        case Stop::Years: return "Years";
        case Stop::Limit: return "Limit";
        case Stop::Still: return "Still";
        case Stop::Cycle: return "Cycle";
    }
    return "?";
}

}  // namespace compound
