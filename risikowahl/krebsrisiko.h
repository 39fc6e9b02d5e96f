// SPDX-License-Identifier: GPL-3.0-or-later
// The cancer-risk table of the two yes/no answers.
#pragma once

#include "numtext.h"

namespace krebsrisiko {

// The risk in percent as the window shows it, by the answers to "smoker?"
// and "athlete?": 1 is yes, any other number no.
const char* Krebsrisiko(numtext::Integer raucher, numtext::Integer sportler);

}  // namespace krebsrisiko
