// SPDX-License-Identifier: GPL-3.0-or-later
// TextToReal against a reference grammar written from the rules and strtod in
// the "C" locale on the plain ASCII form of each accepted text. The first
// input byte picks the regional marks.
#include "numtext.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct Marks {
    const char* decimal;
    const char* group;
};
constexpr Marks kMarks[] = {
    {",", "."}, {".", ","}, {",", ""}, {"\u066B", "\u066C"}, {".", "\u2019"}, {",", "\u202F"},
};

bool Digits(std::string_view s) {
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The ASCII text "[-]int.frac[e[-]exp]" of an accepted text, else nothing.
std::optional<std::string> Plain(std::string_view text, std::string_view mark) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::string sign;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        if (text.front() == '-') sign = "-";
        text.remove_prefix(1);
    }
    std::string_view mantissa = text;
    std::string exponent;
    if (const auto e = text.find_first_of("eE"); e != std::string_view::npos) {
        mantissa = text.substr(0, e);
        std::string_view rest = text.substr(e + 1);
        if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
            exponent = rest.front();
            rest.remove_prefix(1);
        }
        if (rest.empty() || !Digits(rest)) return std::nullopt;
        exponent = "e" + exponent + std::string(rest);
    }
    std::string_view intPart = mantissa;
    std::string_view fracPart;
    const auto m = mantissa.find(mark);
    if (m != std::string_view::npos) {
        intPart = mantissa.substr(0, m);
        fracPart = mantissa.substr(m + mark.size());
    } else if (mantissa.empty()) {
        return std::nullopt;  // neither digit nor mark
    }
    if (!Digits(intPart) || !Digits(fracPart)) return std::nullopt;
    return sign + "0" + std::string(intPart) + "." + std::string(fracPart) + exponent;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Marks& marks = kMarks[data[0] % (sizeof kMarks / sizeof kMarks[0])];
    numtext::SetMarks(marks.decimal, marks.group);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::optional<std::string> plain = Plain(text, marks.decimal);

    double want = 0;
    bool overflow = false;
    bool extendedOverflow = false;
    if (plain) {
        errno = 0;
        want = std::strtod(plain->c_str(), nullptr);
        overflow = errno == ERANGE && std::isinf(want);
        errno = 0;
        const long double wide = std::strtold(plain->c_str(), nullptr);
        extendedOverflow = errno == ERANGE && std::isinf(wide);
    }
    std::string message = "'";
    message.append(text).append("' ist kein gültiger Gleitkommawert");

    try {
        const double got = numtext::TextToReal(text);
        if (!plain || overflow || !std::isfinite(got)) std::abort();
        // glibc's strtod misrounds some long texts of denormal values by one
        // unit; there the two may differ by that much.
        if (std::fabs(want) < DBL_MIN) {
            if (std::fabs(got - want) > DBL_TRUE_MIN || std::signbit(got) != std::signbit(want)) std::abort();
        } else if (!SameBits(got, want)) {
            std::abort();
        }
    } catch (const numtext::ArithmeticError& e) {
        // Too large for a double. (Where the overflow ends and the refusal
        // begins, around the top of the extended range, the unit tests check.)
        if (!plain || !overflow) std::abort();
        if (std::strcmp(e.what(), numtext::kOverflow) != 0) std::abort();
    } catch (const numtext::ConversionError& e) {
        // Refused: not a real text, or far beyond the range of a double.
        if (plain && !extendedOverflow) std::abort();
        if (std::string(e.what()) != std::string(message.c_str())) std::abort();
    }
    return 0;
}
