// SPDX-License-Identifier: GPL-3.0-or-later
#include "krebsrisiko.h"

namespace krebsrisiko {

// Smoking picks the line and sport the column: (1, 0) gives "60%", (0, 1) gives "20%".
const char* Krebsrisiko(numtext::Integer raucher, numtext::Integer sportler) {
    if (raucher == 1) return sportler == 1 ? "50%" : "60%";
    return sportler == 1 ? "20%" : "30%";
}

}  // namespace krebsrisiko
