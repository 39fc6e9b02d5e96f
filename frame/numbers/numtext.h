// SPDX-License-Identifier: GPL-3.0-or-later
// Number texts shared by all programs: parsing field texts into integers and
// reals, writing them back, and the checked arithmetic the handlers use.
// Pure C++: no Qt, no C-library locale.
//
// The model. A number text is what a field holds or a handler writes: UTF-8
// characters that stand for an Integer (signed 32 bits) or a real (an IEEE
// double), written with the regional DecimalMark() and GroupMark(). Reading
// a text gives the one value the rules below assign to it, or throws
// ConversionError quoting the text; writing a value always succeeds.
// Checked real arithmetic: every operation on a Real (+, -, *, /, Sqrt) is
// the double operation, rounded to nearest on its own, except that one
// without a finite result (0 / 0, x / 0, an overflow, the root of a
// negative) throws ArithmeticError instead of giving a NaN or an infinity;
// rounding and underflow to a denormal or zero pass silently. So every real
// a program keeps is a finite double. Integers are not checked: the cores
// compute them modulo 2^32, as the course's integers wrap.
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

// A click a program refuses to carry out, or answers with a message instead
// of a result, for a reason of its own (a save into a full list; a capital
// that never doubles). The frame reports the message as it reports the two
// failures above; the handler ends where it throws.
class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kInvalidOperation = "Ungültige Gleitkommaoperation";
inline constexpr const char* kDivisionByZero = "Gleitkommadivision durch Null";
inline constexpr const char* kOverflow = "Gleitkommaüberlauf";

// The regional marks, each one character encoded as UTF-8. GroupMark() may
// be empty (no grouping character). German marks until SetMarks is called.
// The examples below are written with the German marks: DecimalMark() ","
// and GroupMark() ".".
const std::string& DecimalMark();
const std::string& GroupMark();
// Sets both marks; an empty or multi-character decimal mark falls back to ",",
// a group mark of more than one character to ".".
//   SetMarks(".", ",")  ->  ".", ","       SetMarks("", "")    ->  ",", ""
//   SetMarks("ab", "")  ->  ",", ""        SetMarks(",", "xy") ->  ",", "."
void SetMarks(std::string_view decimal, std::string_view group);

// Reads a signed 32-bit integer. Accepted, and nothing else:
//   - blanks (the space character only; a tab is no blank) before the number;
//   - decimal: an optional "+" or "-", then one or more digits 0-9, the value
//     within -2147483648 .. 2147483647 (leading zeros allowed);
//   - hexadecimal, never with a sign: the prefix "$", "x", "X", "0x" or "0X",
//     then one or more digits 0-9, a-f, A-F, at most eight of them after the
//     leading zeros; the value is their 32-bit pattern.
// Nothing may follow the digits, not even a blank. Anything else throws
// ConversionError "'<text>' ist kein gültiger Integerwert", <text> exactly
// as given.
//   " 42"         ->  42              "42 "         ->  refused
//   "+7", "007"   ->  7               "4 2", "\t42" ->  refused
//   "-2147483648" ->  -2147483648     "2147483648"  ->  refused
//   "0x1F", "$1f", "x1F", "X1f", "0X1f"  ->  31
//   "$FFFFFFFF"   ->  -1              "$000000001"  ->  1
//   "$100000000"  ->  refused (nine significant hex digits)
//   "-$10", "+$10", "$", "0x"         ->  refused
//   "", "   ", "+", "-"               ->  refused
Integer TextToInteger(std::string_view text);

// Reads a real. Accepted, and nothing else: blanks (spaces only), an optional
// "+" or "-", decimal digits with at most one DecimalMark() among them
// (digits may be missing on either side of the mark), an optional exponent
// "E" or "e" with an optional sign and at least one digit, then blanks.
// The GroupMark() is refused wherever it stands. A text with neither a digit
// nor the mark is refused; a lone mark reads as 0. Any number of digits is
// read and rounded once, to the nearest double.
//   "3,5", " 3,5 "  ->  3.5           "3.5", "1.000"  ->  refused
//   "1e3", "1E+3"   ->  1000          "1e", "1e+"     ->  refused
//   ",5"            ->  0.5           "5,"            ->  5
//   ","             ->  0             "-,"            ->  -0.0
//   "-0"            ->  -0.0          "0e999999"      ->  0 (no significant digit)
//   "", " ", "+", "e5", "3,5,1", "\t1"               ->  refused
// Refusals throw ConversionError "'<text>' ist kein gültiger Gleitkommawert".
// Where the value leaves the doubles, with d.ddd * 10^X the value written
// with one digit before the point:
//   X <= 4932, too large for a double  ->  ArithmeticError kOverflow
//                                          ("1e309", "1,8e308", "1e4932")
//   X > 4932                           ->  refused as a text ("1e4933")
//   too small for a double             ->  0 or a denormal, the sign kept
//                                          ("1e-400" -> 0, "-1e-400" -> -0.0)
double TextToReal(std::string_view text);

// Decimal digits, "-" before a negative value, no plus sign, no grouping,
// no leading zeros.
//   0 -> "0"     -17 -> "-17"     479001600 -> "479001600"
std::string IntegerToText(Integer value);

// Writes a real in fixed-point form with grouping, or in exponent form when
// it has more integer digits than `precision`.
//   precision: how many significant digits are kept at most, clamped to 2..18;
//   decimals:  how many digits follow the decimal mark, clamped to 0..18.
// The value's magnitude is taken to 18 significant digits (nearest) with E,
// the position of the decimal point after the first of them (123.4: E = 3;
// 0.05: E = -1). min(precision, E + decimals) digits are kept, rounded half
// away from zero on those 18 digits (1.005, stored as 1.00499999999999989...,
// keeps 1,00); a carry out of the first digit gives "1" with E one higher.
// Nothing kept, or only zeros, is zero, written without a sign.
//   E > precision:  [-]d[,ddd]E<E - 1>      (no plus sign, no leading zeros)
//   otherwise:      [-]integer part, "0" when E <= 0, a GroupMark() between
//                   groups of three digits; then, for decimals > 0, the
//                   DecimalMark() and exactly `decimals` digits, the kept
//                   ones filled up with zeros.
// With precision 8 (kPrecision):
//   (1234.5, 2)       ->  "1.234,50"       (-1234.5, 2)     ->  "-1.234,50"
//   (0.5, 2)          ->  "0,50"           (0, 2)           ->  "0,00"
//   (55.125, 2)       ->  "55,13"          (-0.004, 2)      ->  "0,00"
//   (1234567.891, 2)  ->  "1.234.567,90"   (2.6666666, 1)   ->  "2,7"
//   (12345678.9, 2)   ->  "12.345.679,00"  (123456789, 2)   ->  "1,2345679E8"
//   (1000000000, 2)   ->  "1E9"            (99999999.995, 2) -> "1E8"
//   (0.000123, 2)     ->  "0,00"           (1.5e-7, 0)      ->  "0"
// A NaN gives "NAN", infinities "INF" and "-INF" (no program produces them).
std::string RealToGroupedText(double value, int precision, int decimals);

// How the programs write reals: kPrecision significant digits, with
// kAmountDecimals for amounts, volumes and areas (1.234,50) and
// kAverageDecimals for an average (4,3).
inline constexpr int kPrecision = 8;
inline constexpr int kAmountDecimals = 2;
inline constexpr int kAverageDecimals = 1;

// A double whose every operation is checked: an operation without a valid
// result throws ArithmeticError, so no infinity or NaN is ever produced.
// Values below the smallest normal double become denormal or zero silently,
// inexact results are rounded silently.
//   Real(0) / Real(0)     ->  kInvalidOperation
//   Real(1) / Real(0)     ->  kDivisionByZero (also -1 / 0 and 1 / -0.0)
//   Real(1e308) * Real(10) ->  kOverflow       Real(1e308) + Real(1e308) -> kOverflow
//   Real(1e-308) / Real(1e10)  ->  about 1e-318, a denormal, no failure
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
//   Sqrt(4) -> 2     Sqrt(-0.0) -> -0.0     Sqrt(-1) -> kInvalidOperation
Real Sqrt(Real a);
inline Real ToReal(Integer i) { return Real(static_cast<double>(i)); }
inline std::string RealToGroupedText(Real value, int precision, int decimals) {
    return RealToGroupedText(value.value(), precision, decimals);
}

}  // namespace numtext
