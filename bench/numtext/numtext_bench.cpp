// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the number texts, next to the C library's strtod and snprintf
// (which follow the C locale and are shown only for scale).
#include "numtext.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// Amount-like values over several magnitudes.
std::vector<double> Values() {
    // The fixed seed gives every benchmark that calls this the same values, so their times can be
    // compared.
    std::mt19937_64 rng(17);
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-3, 9);
    std::vector<double> values;
    // A factor from 1 up to 10 times a power from -3 to 9 gives amounts from 0.001 to just under
    // 1e10; 2.5 with exponent 3 becomes 2500.
    for (int i = 0; i < 1024; ++i) values.push_back(unit(rng) * std::pow(10.0, exponent(rng)));
    return values;
}

std::vector<std::string> RealTexts(char mark) {
    std::vector<std::string> texts;
    for (double v : Values()) {
        char buf[64];
        // Ten significant digits; %g turns to exponent form only below 1e-4, so even the smallest
        // amounts stay plain decimals.
        std::snprintf(buf, sizeof buf, "%.10g", v);
        std::string s = buf;
        for (char& c : s)
            if (c == '.') c = mark;
        texts.push_back(s);
    }
    return texts;
}

void BM_TextToReal(benchmark::State& state) {
    // The decimal mark must agree with the one given to RealTexts. It is set in each benchmark
    // that depends on it, since a filter can run one alone.
    numtext::SetMarks(",", ".");
    const auto texts = RealTexts(',');
    std::size_t i = 0;
    for (auto _ : state) {
        // The index wraps around the 1024 texts, which were built outside the timed loop, so
        // conversion is measured over varied input.
        benchmark::DoNotOptimize(numtext::TextToReal(texts[i++ % texts.size()]));
    }
}
BENCHMARK(BM_TextToReal);

// Reads the same amounts as BM_TextToReal, but with the point that strtod expects in the C locale.
void BM_Strtod(benchmark::State& state) {
    const auto texts = RealTexts('.');
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtod(texts[i++ % texts.size()].c_str(), nullptr));
    }
}
BENCHMARK(BM_Strtod);

void BM_TextToRealLong(benchmark::State& state) {
    numtext::SetMarks(",", ".");
    // Only the fraction grows, from 64 to 1048576 digits, to show how the time rises with length.
    // The byte count below leaves out the two leading characters "0,".
    const std::string text = "0," + std::string(static_cast<std::size_t>(state.range(0)), '3');
    for (auto _ : state) benchmark::DoNotOptimize(numtext::TextToReal(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_TextToRealLong)->Range(64, 1 << 20);

void BM_TextToInteger(benchmark::State& state) {
    std::vector<std::string> texts;
    std::mt19937 rng(3);
    // Letting IntegerToText write the inputs gives TextToInteger texts in the library's own form.
    for (int i = 0; i < 1024; ++i) texts.push_back(numtext::IntegerToText(static_cast<numtext::Integer>(rng())));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(numtext::TextToInteger(texts[i++ % texts.size()]));
    }
}
BENCHMARK(BM_TextToInteger);

// Times a whole refusal: reading up to the letter, throwing, and catching the exception.
void BM_RefusedInteger(benchmark::State& state) {
    const std::string text = "12a";
    for (auto _ : state) {
        try {
            numtext::TextToInteger(text);
        } catch (const numtext::ConversionError& e) {
            benchmark::DoNotOptimize(e.what());
        }
    }
}
BENCHMARK(BM_RefusedInteger);

void BM_RealToGroupedText(benchmark::State& state) {
    // The grouped output depends on these marks, so they are set before the loop.
    numtext::SetMarks(",", ".");
    const auto values = Values();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(numtext::RealToGroupedText(values[i++ % values.size()], 8, 2));
    }
}
BENCHMARK(BM_RealToGroupedText);

// Formats the same values with two decimals but without grouping marks.
void BM_Snprintf(benchmark::State& state) {
    const auto values = Values();
    std::size_t i = 0;
    // Ample room: an amount just under 1e10 takes at most 14 characters with two decimals.
    char buf[64];
    for (auto _ : state) {
        std::snprintf(buf, sizeof buf, "%.2f", values[i++ % values.size()]);
        benchmark::DoNotOptimize(buf);
    }
}
BENCHMARK(BM_Snprintf);

}  // namespace

BENCHMARK_MAIN();
