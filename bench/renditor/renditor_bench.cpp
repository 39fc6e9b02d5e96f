// SPDX-License-Identifier: GPL-3.0-or-later
// Time of one "Berechnen" of the doubling count, for ordinary inputs and
// for the slowest accepted inputs found: rates where the yearly steps change
// too often for runs of equal steps to help, a denormal interest, and rates
// just below -200 % (the sign turns every year; blocks of years that repeat
// are taken in one jump, compound::Turn).
#include <benchmark/benchmark.h>

#include "verdopplung.h"
#include "verdopplungsschleife.h"

namespace {

void Count(benchmark::State& state, double kapital, double zinssatz) {
    numtext::Integer years = 0;
    std::string failure;
    for (auto _ : state) {
        try {
            years = verdopplung::Verdopplungsjahre(kapital, zinssatz);
        } catch (const numtext::ArithmeticError& e) {
            failure = e.what();
        } catch (const numtext::Refusal& e) {
            failure = e.what();
        }
        benchmark::DoNotOptimize(years);
    }
    state.SetLabel(failure.empty() ? std::to_string(years) + " Jahre" : failure);
}

void Loop(benchmark::State& state, double kapital, double zinssatz) {
    for (auto _ : state) benchmark::DoNotOptimize(verdopplung::VerdopplungsjahreSchrittweise(kapital, zinssatz));
}

}  // namespace

BENCHMARK_CAPTURE(Count, ordinary_1000_at_5, 1000.0, 5.0);
BENCHMARK_CAPTURE(Count, small_rate_1000_at_1e_5, 1000.0, 1e-5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Count, slowest_growing_1000_at_4_44e_7, 1000.0, 4.44e-7)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Loop, slowest_growing_1000_at_4_44e_7, 1000.0, 4.44e-7)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Count, short_runs_1000_at_4e_7, 1000.0, 4e-7)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Count, denormal_interest_1e_307_at_6e_7, 1e-307, 6e-7)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Count, long_runs_1_at_1e_7, 1.0, 1e-7)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Loop, long_runs_1_at_1e_7, 1.0, 1e-7)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Count, just_too_long_1000_at_3_2e_8, 1000.0, 3.2e-8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Count, one_unit_a_year, 4503599627370496.0, 2.3e-14)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Count, sign_turning_1000_at_minus_200_000001, 1000.0, -200.000001)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Count, sign_turning_1000_at_minus_200_0000001, 1000.0, -200.0000001)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Count, sign_turning_too_long, 1000.0, -200.00000001)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Count, sign_turning_1_at_minus_200_0000001, 1.0, -200.0000001)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Count, sign_turning_1_at_minus_200_0000000325, 1.0, -200.0000000325)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Count, sign_turning_denormal_1e_310_at_minus_200_00001, 1e-310, -200.00001)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Count, sign_turning_denormal_1e_312_at_minus_200_000001, 1e-312, -200.000001)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Count, sign_turning_denormal_1e_313_at_minus_200_0000001, 1e-313, -200.0000001)->Unit(benchmark::kMillisecond)->Iterations(3);
// The magnitude never stands still within 2147483647 years: every one of them is run.
BENCHMARK_CAPTURE(Count, sign_turning_one_ulp_1000_at_minus_200_00000000000003, 1000.0, -200.00000000000003)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
