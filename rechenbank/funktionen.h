// SPDX-License-Identifier: GPL-3.0-or-later
// The functions of the test bench, free of Qt: geometry on checked reals,
// counting on wrapping 32-bit integers, and the traffic-light text.
#pragma once

#include <string_view>

#include "numtext.h"

namespace funktionen {

// Geometry. Every operation is checked (numtext::Real): a result beyond the
// doubles raises ArithmeticError "Gleitkommaüberlauf", the root of a
// negative value "Ungültige Gleitkommaoperation".
double Grundflaeche(double a, double b);                // a * b
double Quadervolumen(double a, double b, double c);     // Grundflaeche(a, b) * c
double Kreisflaeche(double r);                          // r * r * pi
double Zylindervolumen(double r, double h);             // Kreisflaeche(r) * h
double Umfang(double a, double b, double c);            // a + b + c
double HalbUmfang(double a, double b, double c);        // Umfang(a, b, c) / 2
// Heron: the root of s * (s - a) * (s - b) * (s - c), taken left to right,
// s = HalbUmfang(a, b, c); the sides are not checked beforehand.
double Dreiecksflaeche(double a, double b, double c);

// Counting. Each gives the value of its loop, wrapped modulo 2^32, for every
// n, without running the loop:
//   Partialsumme: s := 0; for i := 1 to n: s := s + i
//   Fakultaet:    f := 1; for i := 1 to n: f := f * i
//   Fibonacci:    a := 0; b := 1; c := 0; n times: c := a + b; a := b; b := c; result c
numtext::Integer Partialsumme(numtext::Integer n);
numtext::Integer Fakultaet(numtext::Integer n);
numtext::Integer Fibonacci(numtext::Integer n);

// The driver's action for a colour word, compared byte for byte on the
// UTF-8 text: "rot", "gelb", "grün"; anything else gives "NIL".
std::string_view AmpelEreignis(std::string_view farbe);

}  // namespace funktionen
