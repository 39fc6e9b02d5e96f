// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <algorithm>
#include <array>

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

namespace frame {
namespace {

struct Face {
    // Where the face's file lies; the first that exists is taken.
    std::array<const char*, 2> files;
    // The family by which the system's font configuration already knows the
    // file (its last, most specific name), or null for a file outside it.
    const char* systemFamily;
    QString family;  // filled in when the face is first asked for
    bool registered = false;
};

Face bitmapSansSerif{{"/usr/share/wine/fonts/ms_sans_serif.ttf"}, nullptr, {}};
Face tahomaBold{{"/usr/share/wine/fonts/tahomabd.ttf"}, nullptr, {}};
Face dejaVuCondensed{{"/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf"}, "DejaVu Sans Condensed", {}};
// Liberation 2 has a folder of its own where Liberation 1 may lie beside it
// (Debian 12's fonts-liberation2), and takes the plain folder where it
// replaced Liberation 1 (Debian 13, whose fonts-liberation2 only pulls in
// fonts-liberation).
Face liberationSerifBold{{"/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf",
                          "/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf"},
                         "Liberation Serif", {}};
Face freeSans{{"/usr/share/fonts/truetype/freefont/FreeSans.ttf"}, "FreeSans", {}};
Face freeSansBold{{"/usr/share/fonts/truetype/freefont/FreeSansBold.ttf"}, "FreeSans", {}};

// The family of a face, found the first time it is asked for. A file in the
// system's font folders is used by the family the font database already
// lists for it; registering it again would parse the whole file a second
// time (about a third of a bare window's font set-up for each such file).
// Any other file is registered with Qt, and used by its last, most specific
// family name; a missing file gives no family.
const QString& familyOf(Face& face) {
    if (face.registered) return face.family;
    face.registered = true;
    const auto found = std::find_if(face.files.begin(), face.files.end(),
                                    [](const char* file) { return file && QFile::exists(QString::fromLatin1(file)); });
    if (found == face.files.end()) return face.family;
    const QString file = QString::fromLatin1(*found);
    if (face.systemFamily && QFontDatabase::hasFamily(QString::fromLatin1(face.systemFamily))) {
        face.family = QString::fromLatin1(face.systemFamily);
        return face.family;
    }
    const int id = QFontDatabase::addApplicationFont(file);
    if (id < 0) return face.family;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty()) face.family = families.last();
    return face.family;
}

bool screenIsScaled() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return false;
    return screen->devicePixelRatio() != 1.0 || qRound(screen->logicalDotsPerInch()) != 96;
}

QFont scalable(const QString& family, int pixelHeight, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

QFont fallback(int pixelHeight, bool bold) {
    const QString& family = bold && !familyOf(freeSansBold).isEmpty() ? familyOf(freeSansBold) : familyOf(freeSans);
    return scalable(family.isEmpty() ? QStringLiteral("Sans Serif") : family, pixelHeight, bold);
}

}  // namespace

QFont ResolveFont(const Font& wanted) {
    const bool scaled = screenIsScaled();
    const int px = wanted.pixelHeight;
    if (wanted.face == "MS Sans Serif") {
        if (px == 11 && !wanted.bold && !scaled && !familyOf(bitmapSansSerif).isEmpty()) {
            // The bitmap strike with a 13-px cell is the one whose characters are 11 px high.
            QFont font(familyOf(bitmapSansSerif));
            font.setPixelSize(13);
            font.setStyleStrategy(QFont::PreferBitmap);
            return font;
        }
        if (wanted.bold && !familyOf(tahomaBold).isEmpty()) return scalable(familyOf(tahomaBold), px, true);
        if (!wanted.bold && px > 16 && !familyOf(dejaVuCondensed).isEmpty())
            return scalable(familyOf(dejaVuCondensed), px, false);
        return fallback(px, wanted.bold);
    }
    if (wanted.face == "Times New Roman" && wanted.bold && !familyOf(liberationSerifBold).isEmpty())
        return scalable(familyOf(liberationSerifBold), px, true);
    return fallback(px, wanted.bold);
}

QFont WindowFont() { return ResolveFont(Font{}); }

DefaultFontScope::DefaultFontScope(const QFont& font) : previous_(QApplication::font()) {
    QApplication::setFont(font);
}

DefaultFontScope::~DefaultFontScope() { QApplication::setFont(previous_); }

QFont FitToWidth(const QFont& font, const QString& text, int width) {
    constexpr int slack = 3;  // a stand-in face this much narrower than the original is left alone
    const auto advance = [&text](const QFont& face) { return QFontMetrics(face).horizontalAdvance(text); };
    // The text is cut where its advance or the ink of its last letter passes the box.
    const auto overruns = [&](const QFont& face) {
        const QFontMetrics metrics(face);
        return metrics.horizontalAdvance(text) > width || metrics.boundingRect(text).right() >= width;
    };
    if (width <= 0 || font.pixelSize() <= 0 || font.styleStrategy() & QFont::PreferBitmap) return font;
    const int natural = advance(font);
    if (!overruns(font) && natural >= width - slack) return font;
    QFont fitted = font;
    // Font sizes are whole pixels, so the face is narrowed or widened in steps
    // of 1 %, after a smaller size where the text is far too wide.
    while (natural > width && fitted.pixelSize() > 1 && advance(fitted) * 9 > width * 10)
        fitted.setPixelSize(fitted.pixelSize() - 1);
    const int stretch = 100 * width / std::max(advance(fitted), 1);
    fitted.setStretch(std::clamp(stretch, 1, 110));  // a narrow text is widened a little only
    while (fitted.stretch() > 1 && overruns(fitted)) fitted.setStretch(fitted.stretch() - 1);
    return fitted;
}

}  // namespace frame
