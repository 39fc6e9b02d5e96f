// The main routine that every program shares.
#pragma once

#include <QApplication>
#include <QLocale>
#include <string>

#include "form.h"

namespace frame {

// Prepares the application: program title and regional marks.
void StartProgram(const char* title);

// Initialises the toolkit, creates the main window of class F, shows it and
// runs the event loop until the window closes.
template <class F>
int RunProgram(int argc, char** argv, const char* title) {
    QApplication app(argc, argv);
    StartProgram(title);
    F form;
    form.Create();
    form.show();
    return app.exec();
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
