// SPDX-License-Identifier: GPL-3.0-or-later
// A soak of the buttons that draw the most: many clicks, each one followed by
// the event loop as a user's session runs it (painting included), with the
// resident memory measured after a warm-up and at the end.
//
//   soak [--clicks N] [--warmup N] [--margin-kib N] [program...]
//
// (--clicks defaults to SOAK_CLICKS from the environment, else 100000.)
//
// program: belegzaehler ("Personenliste" with 100 cars saved), wuerfelreihe
// ("AKTION"), zinstabelle ("Berechnen" of 1000 at 10 % over 100000 years);
// all three when none is named. Exit status 1 when the resident memory grew
// by more than the margin over the clicks.
#include <QApplication>
#include <QTimer>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "numtext.h"
#include "programs.h"
#include "testsupport.h"
#include "upersonen.h"

namespace {

// VmRSS of /proc/self/status, in KiB.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// What the heap has handed out and not taken back, in KiB.
long heapKiB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

struct Scenario {
    const char* program;
    const char* button;
    // Opens the window and fills it as the soak needs it.
    std::function<std::unique_ptr<frame::Form>()> open;
};

// The window of a program, shown, with the given texts typed into its fields.
std::unique_ptr<frame::Form> shown(const char* program, std::initializer_list<std::pair<const char*, const char*>> texts) {
    auto form = programs::Find(program)->make();
    testsupport::ShowAndActivate(*form);
    for (const auto& [field, text] : texts) testsupport::Type(*form, field, text);
    return form;
}

std::unique_ptr<frame::Form> fullCarList() {
    auto form = shown("belegzaehler", {});
    for (int car = 1; car <= belegung::kPlaetze; ++car) {
        testsupport::Type(*form, "epersonen", QString::number(car % 8 + 1));
        testsupport::Click(*form, "bspeichern");
    }
    if (static_cast<const Tfpersonen&>(*form).pkw().N != belegung::kPlaetze + 1) std::fprintf(stderr, "the car list did not fill up\n");
    return form;
}

std::unique_ptr<frame::Form> diceRow() { return shown("wuerfelreihe", {{"ezahl", "3"}}); }

std::unique_ptr<frame::Form> longTable() {
    return shown("zinstabelle", {{"ekapital", "1000"}, {"ezinssatz", "10"}, {"elaufzeit", "100000"}});
}

const std::vector<Scenario> kScenarios = {
    {"belegzaehler", "bpersonenliste", fullCarList},
    {"wuerfelreihe", "baktion", diceRow},
    {"zinstabelle", "bberechnen", longTable},
};

// Clicks the button `count` times, one click per turn of the event loop.
void clickInLoop(frame::Form& form, const char* button, long count) {
    QEventLoop loop;
    long done = 0;
    std::function<void()> step = [&] {
        if (done == count) {
            loop.quit();
            return;
        }
        testsupport::Click(form, button);
        ++done;
        QTimer::singleShot(0, &loop, step);
    };
    QTimer::singleShot(0, &loop, step);
    loop.exec();
}

struct Options {
    long clicks = 100000;
    long warmup = 1000;
    long marginKiB = 2048;
    std::vector<std::string> programs;
};

bool soak(const Scenario& scenario, const Options& options) {
    long reports = 0;
    const frame::ScopedErrorReporter counting([&reports](QWidget&, const QString&) { ++reports; });
    std::unique_ptr<frame::Form> form = scenario.open();
    clickInLoop(*form, scenario.button, options.warmup);
    const long rssBefore = residentKiB(), heapBefore = heapKiB();
    reports = 0;
    const auto start = std::chrono::steady_clock::now();
    clickInLoop(*form, scenario.button, options.clicks);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long rssAfter = residentKiB(), heapAfter = heapKiB();
    const long growth = rssAfter - rssBefore;
    const bool flat = growth <= options.marginKiB;
    std::printf("%-13s %-15s %7ld clicks in %7.1f s (%6.2f ms each), %ld reported a failure, %zu texts kept; "
                "VmRSS %ld -> %ld KiB (%+ld), heap %ld -> %ld KiB (%+ld): %s\n",
                scenario.program, scenario.button, options.clicks, seconds, 1000 * seconds / static_cast<double>(options.clicks),
                reports, form->surface()->count(), rssBefore, rssAfter, growth, heapBefore, heapAfter, heapAfter - heapBefore,
                flat ? "flat" : "GREW");
    std::fflush(stdout);
    return flat;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("soak");
    numtext::SetMarks(",", ".");

    Options options;
    bool fromEnvironment = false;
    if (const long clicks = qEnvironmentVariable("SOAK_CLICKS").toLong(&fromEnvironment); fromEnvironment && clicks > 0)
        options.clicks = clicks;
    for (int i = 1; i < argc; ++i) {
        const bool valued = i + 1 < argc;
        if (valued && std::strcmp(argv[i], "--clicks") == 0) options.clicks = std::stol(argv[++i]);
        else if (valued && std::strcmp(argv[i], "--warmup") == 0) options.warmup = std::stol(argv[++i]);
        else if (valued && std::strcmp(argv[i], "--margin-kib") == 0) options.marginKiB = std::stol(argv[++i]);
        else options.programs.emplace_back(argv[i]);
    }
    std::printf("soak: %ld clicks per button after %ld to warm up; resident memory may grow by %ld KiB\n", options.clicks,
                options.warmup, options.marginKiB);
    bool flat = true;
    for (const Scenario& scenario : kScenarios) {
        if (!options.programs.empty() &&
            std::find(options.programs.begin(), options.programs.end(), scenario.program) == options.programs.end())
            continue;
        flat = soak(scenario, options) && flat;
    }
    return flat ? 0 : 1;
}
