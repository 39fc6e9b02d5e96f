// SPDX-License-Identifier: GPL-3.0-or-later
// RealToGroupedText on arbitrary doubles, precisions and decimals: the text
// has the promised shape, and read back (without group marks) it lies within
// half a unit of the last kept place of the value.
#include "numtext.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Marks {
    const char* decimal;
    const char* group;
};
constexpr Marks kMarks[] = {
    {",", "."}, {".", ","}, {",", ""}, {"\u066B", "\u066C"}, {".", "\u2019"}, {",", "\u202F"},
};

std::string Without(std::string s, const std::string& part) {
    if (part.empty()) return s;
    for (std::size_t pos = s.find(part); pos != std::string::npos; pos = s.find(part, pos)) s.erase(pos, part.size());
    return s;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 11) return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    const int precision = static_cast<std::int8_t>(data[8]);
    const int decimals = static_cast<std::int8_t>(data[9]);
    const Marks& marks = kMarks[data[10] % (sizeof kMarks / sizeof kMarks[0])];
    numtext::SetMarks(marks.decimal, marks.group);

    const std::string text = numtext::RealToGroupedText(value, precision, decimals);
    Check(!text.empty());
    if (!std::isfinite(value)) return 0;

    const int p = std::clamp(precision, 2, 18);
    const int d = std::clamp(decimals, 0, 18);  // negative decimals count as none
    const std::string mark = marks.decimal;
    const bool exponentForm = text.find('E') != std::string::npos;

    // The decimal exponent E of the 18-digit expansion (123.4 has E = 3).
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17e", std::fabs(value));
    const int e = value == 0 ? 0 : std::atoi(std::strchr(buf, 'e') + 1) + 1;
    const int kept = std::min(p, e + d);

    if (exponentForm) {
        Check(value != 0 && e >= p);  // E may have grown by the carry
    } else {
        Check(e <= p);
        const std::size_t at = text.find(mark);
        if (d == 0) {
            Check(at == std::string::npos);
        } else {
            Check(at != std::string::npos && text.size() - at - mark.size() == static_cast<std::size_t>(d));
        }
    }

    double back = 0;
    try {
        back = numtext::TextToReal(Without(text, marks.group));
    } catch (const numtext::ArithmeticError&) {
        // Rounding the largest doubles up can leave the range, as in 1,8E308.
        Check(exponentForm && text.ends_with("E308"));
        return 0;
    }
    if (back == 0) {
        Check(text.front() != '-');
    } else {
        Check(std::signbit(back) == std::signbit(value));
    }
    const long double unit = std::pow(10.0L, e - kept);
    const long double error = std::fabs(static_cast<long double>(back) - static_cast<long double>(value));
    const long double slack = std::fabs(static_cast<long double>(value)) * 1e-15L + 1e-300L;
    Check(error <= unit / 2 + slack);
    return 0;
}
