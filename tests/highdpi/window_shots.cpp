// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of every program window for looking at: as it opens, and with a 1
// in every field after a click on each of its buttons (drawn texts, results).
// window_shots OUTDIR [dark]: "dark" gives the Fusion style a dark palette;
// run with QT_SCALE_FACTOR=2 for a scaled screen.
#include <QApplication>
#include <QDir>
#include <QStyleFactory>
#include <cstdio>

#include "programs.h"
#include "programwindows.h"
#include "testsupport.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "window_shots OUTDIR [dark]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const bool dark = argc > 2 && QByteArray(argv[2]) == "dark";
    if (dark) {
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        QApplication::setPalette(programwindows::DarkPalette());
    }
    const testsupport::GermanMarks germanMarks;
    testsupport::ErrorRecorder errors;
    for (const programs::Program& program : programs::kAll) {
        const QString name = QString::fromUtf8(program.name);
        QCoreApplication::setApplicationName(name);
        auto form = program.make();
        testsupport::ShowAndActivate(*form);
        const QString stem = name + (dark ? "-dark" : "");
        form->grab().save(out.filePath(stem + ".png"));
        programwindows::FillAndClick(*form);
        form->grab().save(out.filePath(stem + "-clicked.png"));
        std::printf("%s: %s\n", program.name, qPrintable(errors.reports().join(" | ")));
        errors.clear();
    }
    return 0;
}
