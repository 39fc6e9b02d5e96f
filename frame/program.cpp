// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "icon.h"
#include "numtext.h"

namespace frame {
namespace {

// One character (one code point) as UTF-8, or empty when the text is not one character.
std::string singleCharacter(const QString& text) {
    const QList<uint> points = text.toUcs4();
    if (points.size() != 1) return {};
    return FromQString(text);
}

// The program's window icon, from the renderings built into it. The pixmaps
// hold the built-in pixels as they are: nothing is decoded or converted at
// start.
QIcon builtInIcon() {
    QIcon icon;
    for (const IconImage& rendering : builtInIconImages) {
        const QImage image(reinterpret_cast<const uchar*>(rendering.pixels), rendering.size, rendering.size,
                           QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
    }
    return icon;
}

// Whether messages are to be German: the first of LC_ALL, LC_MESSAGES and
// LANG that is set names a German locale.
bool germanMessages() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return std::strncmp(value, "de", 2) == 0;
    }
    return false;
}

// The exit status after printing: 0, or 1 when the text could not be written
// (a full disk, a closed pipe).
int written() { return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1; }

}  // namespace

Marks MarksOf(const QLocale& locale) {
    const Marks german{",", "."};
    if (locale.language() == QLocale::C) return german;
    const std::string decimal = singleCharacter(locale.decimalPoint());
    if (decimal.empty()) return german;
    return {decimal, singleCharacter(locale.groupSeparator())};
}

void ReadRegionalMarks() {
    const Marks marks = MarksOf(QLocale::system());
    numtext::SetMarks(marks.decimal, marks.group);
}

void ChooseEventLoop() {
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
}

void EndOnWayland(int status) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
    std::fflush(nullptr);
    std::_Exit(status);
}

void StartProgram(const char* name) {
    const QString program = QString::fromUtf8(name);
    QCoreApplication::setApplicationName(program);
    QCoreApplication::setApplicationVersion(QStringLiteral(PROGRAM_VERSION));
    QGuiApplication::setDesktopFileName(program);
    QGuiApplication::setWindowIcon(builtInIcon());
    ReadRegionalMarks();
}

int AnswerOption(int argc, char** argv, const char* name) {
    if (argc < 2) return -1;
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s %s\n", name, PROGRAM_VERSION);
        return written();
    }
    if (std::strcmp(argv[1], "--help") != 0) return -1;
    if (germanMessages()) {
        std::printf("Aufruf: %s [--help | --version]\n"
                    "Öffnet das Programmfenster; alle Eingaben geschehen darin.\n"
                    "Dezimal- und Tausendertrennzeichen folgen den Regionaleinstellungen\n"
                    "(LC_ALL, LC_NUMERIC, LANG; deutsche Zeichen für C und POSIX).\n"
                    "  --help     zeigt diesen Text und endet\n"
                    "  --version  zeigt die Version und endet\n"
                    "Mehr in: man %s\n",
                    name, name);
    } else {
        std::printf("Usage: %s [--help | --version]\n"
                    "Opens the program's window; everything is typed in there.\n"
                    "Decimal and grouping marks follow the regional settings\n"
                    "(LC_ALL, LC_NUMERIC, LANG; German marks for C and POSIX).\n"
                    "  --help     show this text and exit\n"
                    "  --version  show the version and exit\n"
                    "More in: man %s\n",
                    name, name);
    }
    return written();
}

}  // namespace frame
