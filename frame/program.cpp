#include "program.h"

#include <QLocale>

#include "numtext.h"

namespace frame {
namespace {

// One character (one code point) as UTF-8, or empty when the text is not one character.
std::string singleCharacter(const QString& text) {
    const QList<uint> points = text.toUcs4();
    if (points.size() != 1) return {};
    return FromQString(text);
}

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

void StartProgram(const char* title) {
    QCoreApplication::setApplicationName(QString::fromUtf8(title));
    ReadRegionalMarks();
}

}  // namespace frame
