// Number texts shared by all programs: parsing field texts into integers and
// reals, writing them back, and the checked arithmetic the handlers use.
// Pure C++: no Qt, no C-library locale.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace numtext {

using Integer = std::int32_t;

// A failed parse of a field text. The message quotes the text as it was given.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Real arithmetic without a valid result (invalid operation, division by
// zero, overflow).
class ArithmeticError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A click a program refuses to carry out, for a reason of its own (a save into
// a full list). The frame reports the message as it reports the two failures
// above; the handler ends where it throws.
class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kInvalidOperation = "Ungültige Gleitkommaoperation";
inline constexpr const char* kDivisionByZero = "Gleitkommadivision durch Null";
inline constexpr const char* kOverflow = "Gleitkommaüberlauf";

// The regional marks, each one character encoded as UTF-8. GroupMark() may
// be empty (no grouping character). German marks until SetMarks is called.
const std::string& DecimalMark();
const std::string& GroupMark();
// Sets both marks; an empty or multi-character decimal mark falls back to ",",
// a group mark of more than one character to ".".
void SetMarks(std::string_view decimal, std::string_view group);

Integer TextToInteger(std::string_view text);
double TextToReal(std::string_view text);
std::string IntegerToText(Integer value);
std::string RealToGroupedText(double value, int precision, int decimals);

// Integer arithmetic wraps modulo 2^32, as the course's integers do.
constexpr Integer WrapAdd(Integer a, Integer b) {
    return static_cast<Integer>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr Integer WrapSub(Integer a, Integer b) {
    return static_cast<Integer>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr Integer WrapMul(Integer a, Integer b) {
    return static_cast<Integer>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// A double whose every operation is checked: an operation without a valid
// result throws ArithmeticError, so no infinity or NaN is ever produced.
// Values below the smallest normal double become denormal or zero silently.
class Real {
public:
    constexpr Real(double v = 0.0) : v_(v) {}  // NOLINT: implicit on purpose
    constexpr double value() const { return v_; }

    friend Real operator+(Real a, Real b);
    friend Real operator-(Real a, Real b);
    friend Real operator*(Real a, Real b);
    friend Real operator/(Real a, Real b);
    friend constexpr Real operator-(Real a) { return Real(-a.v_); }
    friend constexpr bool operator==(Real a, Real b) { return a.v_ == b.v_; }
    friend constexpr auto operator<=>(Real a, Real b) { return a.v_ <=> b.v_; }

private:
    double v_;
};

// Square root; of a negative value an invalid operation.
Real Sqrt(Real a);
inline Real ToReal(Integer i) { return Real(static_cast<double>(i)); }
inline std::string RealToGroupedText(Real value, int precision, int decimals) {
    return RealToGroupedText(value.value(), precision, decimals);
}

}  // namespace numtext
