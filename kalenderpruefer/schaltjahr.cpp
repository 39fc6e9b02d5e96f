// SPDX-License-Identifier: GPL-3.0-or-later
#include "schaltjahr.h"

namespace schaltjahr {

// Each test settles only what the one before left open: 1900 fails the third with remainder 300,
// while 2000 passes all three.
const char* Schaltjahrtext(numtext::Integer jahr) {
    if (jahr % 4 != 0) return kKeinSchaltjahr;
    if (jahr % 100 != 0) return kSchaltjahrOhneHundert;
    if (jahr % 400 != 0) return kKeinSchaltjahr;
    return kSchaltjahr;
}

}  // namespace schaltjahr
