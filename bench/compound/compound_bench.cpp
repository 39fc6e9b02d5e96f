// SPDX-License-Identifier: GPL-3.0-or-later
// The shared runs of years against the plain loop over the same years, for
// the slowest known input of each kind the programs meet: a growing capital
// (compound::Grow), a sign-turning one (compound::Turn), a denormal one
// whose sign turns, and a capital that settles (the loop never ends). Each
// Run benchmark's label gives its years; the Loop beside it runs exactly as
// many, z := K p / 100; K := K + z and nothing else, so the ratio of their
// processor times is what the runs save over the loop.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "growth.h"
#include "turning.h"

namespace {

constexpr std::int64_t kMaxYears = 2147483647;

struct Input {
    double capital, rate;
};

// The slowest known inputs: renditor's 4.5E-308 at 1.06E-6 % (doubles
// after 65391244 years of a step that changes every year or two, where
// 2^-1074 is half a unit of the capital's last place and K + z often lies
// halfway; 1000 at 4.44e-7 %, in runs of 5 to 11 years, doubles after
// 156114231 years in a third of its time), 1 at -200.0000001 % (693147224
// years), 9E-309 at -200.0000001 % (693147224 years of a denormal
// magnitude, whose product rounds to 32 or 64 steps of 2^-1074: blocks of a
// few hundred years between the loop's own; 3E-310 at -200.000000000001 %
// is one block) and 5.3169103428141283E36
// at 7.4738499326272994E-15 % (stands still after about 2.78e9 years,
// below twice its start); beside them the library's own slowest
// sign-turning cases: 1 at -199.9999999 %, a magnitude that shrinks for all
// 2147483647 years (renditor knows without the loop that it never doubles),
// and 1 at -200.0000003 % (231049053 years), just beyond the drift's table,
// where the years are the loop's own.
constexpr Input kGrowing{4.5e-308, 1.06e-6}, kTurning{1, -200.0000001}, kShrinking{1, -199.9999999}, kBeyondTable{1, -200.0000003},
    kDenormal{9e-309, -200.0000001}, kSettling{5.3169103428141283E36, 7.4738499326272994E-15};

compound::Run run(const Input& input) {
    const double target = input.capital * 2;
    if (input.rate > 0)
        return compound::Grow(input.capital, input.rate, {.years = std::int64_t{1} << 62, .end = target},
                              progress::Unwatched());
    return compound::Turn(input.capital, input.rate, {.years = kMaxYears, .above = target}, progress::Unwatched());
}

void Run(benchmark::State& state, Input input) {
    compound::Run result;
    for (auto _ : state) {
        result = run(input);
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(std::to_string(result.years) + " years");
}

void Loop(benchmark::State& state, Input input) {
    const std::int64_t years = run(input).years;
    for (auto _ : state) {
        double capital = input.capital;
        for (std::int64_t year = 0; year < years; ++year) capital = capital + capital * input.rate / 100.0;
        benchmark::DoNotOptimize(capital);
    }
    state.SetLabel(std::to_string(years) + " years");
}

}  // namespace

BENCHMARK_CAPTURE(Run, growing, kGrowing)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Loop, growing, kGrowing)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Run, sign_turning, kTurning)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Loop, sign_turning, kTurning)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Run, sign_turning_shrinking, kShrinking)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Loop, sign_turning_shrinking, kShrinking)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Run, sign_turning_beyond_table, kBeyondTable)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Loop, sign_turning_beyond_table, kBeyondTable)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Run, denormal_sign_turning, kDenormal)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Loop, denormal_sign_turning, kDenormal)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Run, settling, kSettling)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Loop, settling, kSettling)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
