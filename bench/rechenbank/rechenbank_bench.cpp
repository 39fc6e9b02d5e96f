// SPDX-License-Identifier: GPL-3.0-or-later
// The counting functions for n = 2 000 000 000 next to the loops they stand
// for: the loop runs n times, the function answers at once.
#include <benchmark/benchmark.h>

#include "funktionen.h"
#include "zaehlschleifen.h"

namespace {

using numtext::Integer;
using funktionen::WrapAdd;
using funktionen::WrapMul;

constexpr Integer kN = 2000000000;

// The loops as the exercise writes them; the opaque step keeps the compiler
// from folding a loop into a formula of its own.
Integer partialsummeLoop(Integer n) {
    Integer s = 0;
    for (Integer i = 1; i <= n; ++i) {
        s = WrapAdd(s, i);
        benchmark::DoNotOptimize(s);
    }
    return s;
}

Integer fakultaetLoop(Integer n) {
    Integer f = 1;
    for (Integer i = 1; i <= n; ++i) {
        f = WrapMul(f, i);
        benchmark::DoNotOptimize(f);
    }
    return f;
}

Integer fibonacciLoop(Integer n) {
    Integer a = 0, b = 1, c = 0;
    for (Integer i = 1; i <= n; ++i) {
        c = WrapAdd(a, b);
        a = b;
        b = c;
        benchmark::DoNotOptimize(c);
    }
    return c;
}

template <Integer (*function)(Integer)>
void run(benchmark::State& state) {
    Integer n = static_cast<Integer>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(function(n));
    }
}

}  // namespace

BENCHMARK(run<funktionen::Partialsumme>)->Name("Partialsumme")->Arg(kN);
BENCHMARK(run<partialsummeLoop>)->Name("Partialsumme/loop")->Arg(kN)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(run<funktionen::Fakultaet>)->Name("Fakultaet")->Arg(kN);
BENCHMARK(run<fakultaetLoop>)->Name("Fakultaet/loop")->Arg(kN)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(run<funktionen::Fibonacci>)->Name("Fibonacci")->Arg(kN);
BENCHMARK(run<fibonacciLoop>)->Name("Fibonacci/loop")->Arg(kN)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
