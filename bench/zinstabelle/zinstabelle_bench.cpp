// SPDX-License-Identifier: GPL-3.0-or-later
// How long one "Berechnen" of the compound-interest table takes: the table
// alone, and the click through the window with its drawing. Inputs as typed.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "Ugeld2.h"
#include "failure.h"
#include "geldanlage.h"
#include "numtext.h"

namespace {

void BM_Table(benchmark::State& state, const char* kapital, const char* zinssatz, const char* laufzeit) {
    const double K = numtext::TextToReal(kapital);
    const double p = numtext::TextToReal(zinssatz);
    const numtext::Integer T = numtext::TextToInteger(laufzeit);
    for (auto _ : state) {
        int marks = 0;
        try {
            geldanlage::Zinstabelle(K, p, T, [&](const geldanlage::Zeile& zeile) { marks += zeile.marken; });
        } catch (const numtext::ArithmeticError&) {
        }
        benchmark::DoNotOptimize(marks);
    }
}
BENCHMARK_CAPTURE(BM_Table, rate_0_longest_term, "1000", "0", "2147483647")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Table, growth_1e300, "1", "1e302", "2147483647")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Table, slow_growth_longest_term, "1", "1e-10", "2147483647")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Table, denormal_start_longest_term, "1e-315", "0,0001", "2147483647")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Table, full_surface, "1", "1900", "197")->Unit(benchmark::kMillisecond);
// Capitals near the largest double at tiny rates and just below -200 %: the
// term before the loop's first overflow and the term up to it.
BENCHMARK_CAPTURE(BM_Table, top_3e11_before, "1,7976824163704715E308", "3,2643638828336206E-11", "18266719")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Table, top_3e11_overflow, "1,7976824163704715E308", "3,2643638828336206E-11", "18266720")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Table, top_3e11_far_before, "1,797496131751613E308", "3,2081025437230176E-11", "341626380")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Table, top_3e11_far_overflow, "1,797496131751613E308", "3,2081025437230176E-11", "341626381")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Table, turning_before, "8,988393787159615E305", "-200,0000000000067", "119351206")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Table, turning_overflow, "8,988393787159615E305", "-200,0000000000067", "119351207")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Table, top_1e14_longest_term, "1,7976926504673879E308", "1,516193495770398E-14", "2147483647")
    ->Unit(benchmark::kMillisecond);
// Between tiny and large rates the years up to the overflow's own year are gone through one by one.
BENCHMARK_CAPTURE(BM_Table, rate_1e5_overflow_year, "1E300", "0,00001", "190071860")
    ->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Click(benchmark::State& state, const char* kapital, const char* zinssatz, const char* laufzeit) {
    Tfgeld2 form;
    form.show();
    form.ekapital.setText(kapital);
    form.ezinssatz.setText(zinssatz);
    form.elaufzeit.setText(laufzeit);
    const frame::Handler click = frame::on(&Tfgeld2::bberechnenClick);
    for (auto _ : state) form.Dispatch(click);
    state.counters["texts"] = static_cast<double>(form.surface()->texts().size());
}
BENCHMARK_CAPTURE(BM_Click, example, "1000", "10", "2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Click, term_20, "1000", "10", "20")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Click, rate_0_longest_term, "1000", "0", "2147483647")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Click, growth_1e300, "1", "1e302", "2147483647")->Unit(benchmark::kMillisecond);
// Every line and mark up to the bound: 197 lines of 389 marks.
BENCHMARK_CAPTURE(BM_Click, full_surface, "1", "1900", "197")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    numtext::SetMarks(",", ".");
    const frame::ScopedErrorReporter silent([](QWidget&, const QString&) {});  // overflow reports are expected
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
