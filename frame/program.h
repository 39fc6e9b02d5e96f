// SPDX-License-Identifier: GPL-3.0-or-later
// The main routine that every program shares.
#pragma once

#include <QApplication>
#include <QLocale>
#include <memory>
#include <string>
#include <utility>

#include "form.h"

namespace frame {

// Chooses Qt's own event loop over GLib's, unless QT_NO_GLIB is set already
// (set empty, it keeps GLib's). Called before the application object exists.
// The programs use nothing that needs GLib's loop, and Qt's is leaner: it
// wakes itself once per round, where GLib's takes a system call for each
// event posted, some thirty while a window is built.
void ChooseEventLoop();

// Prepares the application: the program's name (also its desktop file name),
// its window icon (built into the program) and the regional marks.
void StartProgram(const char* name);

// Answers --help and --version on standard output and gives the exit status
// (0, or 1 when the text could not be written); gives -1 when neither is the
// first argument, and the program starts. Needs no display.
int AnswerOption(int argc, char** argv, const char* name);

// Called when the event loop has ended with `status`. Under Wayland the
// program ends here, its output flushed, without taking the toolkit down:
// Qt's Wayland client can wait for ever, as it closes its display
// connection, for its event thread, which waits in wl_display_read_events
// for a read the main thread prepared and never completes. The window is
// gone, the process would stay. Seen under a headless sway, closed by the
// compositor's close request, with a bare Qt program (a window, a focused
// line edit, exec(), nothing of ours): Qt 6.4 hung in 1 of 20 runs (GLib's
// event loop), Qt 6.8 in 4 of 20 (Qt's own event loop, as the programs run
// it; 0 of 20 with GLib's) and Qt 6.11 in 4 of 30 (Qt's own) and 4 of 20
// (GLib's); without the line edit none of 30 runs hung. Nothing is left to
// save once the window has closed. Under other platforms it returns.
void EndOnWayland(int status);

// A window of class F as a program opens it: built from its table, then its
// creation handler run. The arguments go to F's constructor.
template <class F, class... Args>
std::unique_ptr<F> MakeWindow(Args&&... args) {
    auto form = std::make_unique<F>(std::forward<Args>(args)...);
    form->Create();
    return form;
}

// Initialises the toolkit, creates the main window of class F, shows it and
// runs the event loop until the window closes.
template <class F>
int RunProgram(int argc, char** argv, const char* name) {
    if (const int status = AnswerOption(argc, argv, name); status >= 0) return status;
    ChooseEventLoop();
    QApplication app(argc, argv);
    StartProgram(name);
    const std::unique_ptr<F> form = MakeWindow<F>();
    form->show();
    const int status = app.exec();
    EndOnWayland(status);
    return status;
}

// The decimal and group marks of a locale, as UTF-8; a C or POSIX locale,
// or marks that are not single characters, give the German ones; a locale
// without a grouping character gives an empty group mark.
struct Marks {
    std::string decimal, group;
};
Marks MarksOf(const QLocale& locale);

// Sets the marks from the user's regional settings.
void ReadRegionalMarks();

}  // namespace frame
