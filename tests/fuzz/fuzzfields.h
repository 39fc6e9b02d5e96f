// SPDX-License-Identifier: GPL-3.0-or-later
// What the program fuzz targets share: the input cut into the texts of the
// fields a handler reads, a click's outcome as the frame sees it, the rules
// of checked real arithmetic written out literally, and a check that ends
// the run.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "numtext.h"

namespace fuzzfields {

// Ends the run with the property that failed; an abort is what libFuzzer
// and the corpus replay report as a failure.
inline void Check(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property failed: %s\n", property);
    std::abort();
}

// The input as N field texts separated by line feeds: the last field takes
// the rest of the input, fields beyond it are empty.
template <std::size_t N>
std::array<std::string_view, N> Fields(const std::uint8_t* data, std::size_t size) {
    std::array<std::string_view, N> fields{};
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t end = i + 1 < N ? rest.find('\n') : std::string_view::npos;
        fields[i] = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return fields;
}

// How a click ends for the frame: without failure, with one of the two
// failures it reports, or with a program's refusal. Any other exception
// leaves the fuzz target, and an exception leaving it ends the run.
struct Outcome {
    enum Kind { Done, Conversion, Arithmetic, Refused } kind = Done;
    std::string message;

    bool done() const { return kind == Done; }
    bool failed(const char* m) const { return kind == Arithmetic && message == m; }
    bool refused(const char* m) const { return kind == Refused && message == m; }
};

template <class F>
Outcome Click(F&& f) {
    try {
        f();
        return {};
    } catch (const numtext::ConversionError& e) {
        return {Outcome::Conversion, e.what()};
    } catch (const numtext::ArithmeticError& e) {
        return {Outcome::Arithmetic, e.what()};
    } catch (const numtext::Refusal& e) {
        return {Outcome::Refused, e.what()};
    }
}

// A parse failure quotes its text, up to a NUL inside it (what() is a C string).
inline bool QuotesText(const Outcome& o, std::string_view text, const char* rest) {
    std::string message = "'";
    message.append(text).append("' ").append(rest);
    return o.kind == Outcome::Conversion && o.message == std::string(message.c_str());
}

// The failure of real arithmetic the rules name, thrown by the literal
// versions below: a message of numtext.
struct Literal {
    const char* message;
};

// Each operation on doubles exactly as the rules state it: an infinite
// result overflows, zero by zero is invalid, another value by zero divides
// by zero, the root of a negative value is invalid.
inline double Finite(double r) {
    if (std::isinf(r)) throw Literal{numtext::kOverflow};
    if (std::isnan(r)) throw Literal{numtext::kInvalidOperation};
    return r;
}
inline double Add(double a, double b) { return Finite(a + b); }
inline double Sub(double a, double b) { return Finite(a - b); }
inline double Mul(double a, double b) { return Finite(a * b); }
inline double Div(double a, double b) {
    if (b == 0) throw Literal{a == 0 ? numtext::kInvalidOperation : numtext::kDivisionByZero};
    return Finite(a / b);
}
inline double Root(double a) {
    if (a < 0) throw Literal{numtext::kInvalidOperation};
    return std::sqrt(a);
}

// The same double, the sign of a zero included.
inline bool SameBits(double a, double b) { return std::signbit(a) == std::signbit(b) && (a == b); }

}  // namespace fuzzfields
