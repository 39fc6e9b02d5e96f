// SPDX-License-Identifier: GPL-3.0-or-later
#include "langsam.h"

#include <cstdio>
#include <ctime>

#include "numtext.h"

using namespace frame;
using namespace numtext;

namespace {

// The processor time this thread has used, in ms. A click of `dauer` ms
// works that long however busy the machine is, so a long one always
// outlasts the dialog's delay, which is counted on the wall clock.
std::int64_t eigeneZeit() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::int64_t{t.tv_sec} * 1000 + t.tv_nsec / 1000000;
}

Window flangsam() {
    return {
        .name = "flangsam",
        .className = "TLangsam",
        .caption = "Langsam",
        .left = 100, .top = 80, .width = 400, .height = 300,
        .controls = {
            {"lstand",  Kind::Label,       8,   8,   80,  13,  NoTab, "Stand: leer"},
            {"edauer",  Kind::Edit,        100, 8,   80,  21,  0,     "-1"},
            {"egesamt", Kind::Edit,        100, 38,  80,  21,  1,     "0"},
            {"efehler", Kind::Edit,        100, 68,  80,  21,  2,     "0"},
            {"eaus",    Kind::Edit,        100, 98,  80,  21,  3,     "-", {.readOnly = true}},
            {"bstart",  Kind::Button,      200, 8,   80,  25,  4,     "Start", {}, on(&TLangsam::bstartClick)},
            {"BitBtn1", Kind::CloseButton, 200, 38,  80,  25,  5,     "S&chließen"},
            {"tgitter", Kind::StringGrid,  8,   130, 200, 50,  6,     "", {.grid = {.columnWidths = {60, 40}, .rowHeights = {24, 24}}}},
        },
    };
}

}  // namespace

TLangsam::TLangsam() : Form(flangsam()) {}

void TLangsam::bstartClick() {
    // For the scripts that watch the program from outside: the click runs.
    std::fputs("Start\n", stdout);
    std::fflush(stdout);
    const Integer dauer = TextToInteger(edauer.text());
    const Integer gesamt = TextToInteger(egesamt.text());
    const bool fehler = efehler.text() == "1";
    eaus.setText("läuft");
    lstand.setCaption("Stand: läuft");
    tgitter.setCell(1, 1, "x");
    RefreshWindow();
    PutText(10, 200, "neu");
    PutText(40, 220, "auch neu");

    progress::Progress& progress = clickProgress();
    const std::int64_t start = eigeneZeit();
    for (std::int64_t dauerBisher = 0; dauer < 0 || dauerBisher < dauer; dauerBisher = eigeneZeit() - start)
        progress(dauerBisher, gesamt);
    if (fehler) throw ArithmeticError(kOverflow);
    eaus.setText("fertig");
    ++finished;
}
