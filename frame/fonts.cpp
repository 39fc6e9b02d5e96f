// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <algorithm>
#include <map>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

namespace frame {
namespace {

// Whether the system's font configuration has a face of this very family.
// An alias does not count: fontconfig answers "Tahoma" with whatever sans
// face it has, whose widths the window tables were not made for.
bool hasFamily(const QString& family) {
    static std::map<QString, bool> known;  // asked once per family
    const auto found = known.find(family);
    if (found != known.end()) return found->second;
    const bool has = QFontDatabase::families().contains(family, Qt::CaseInsensitive);
    known.emplace(family, has);
    return has;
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

}  // namespace

QStringList StandIns(const Font& wanted) {
    if (wanted.face == "Times New Roman") return {"Times New Roman", "Liberation Serif", "FreeSerif"};
    if (wanted.face != "MS Sans Serif") return {"FreeSans"};
    if (wanted.bold) return {"Tahoma", "FreeSans"};
    if (wanted.pixelHeight > 16) return {"DejaVu Sans Condensed", "FreeSans"};
    return {"MS Sans Serif", "FreeSans"};
}

QFont ResolveFont(const Font& wanted) {
    // The bitmap face has one strike, for 11-px characters on a 96-dpi screen.
    const bool bitmapFits = wanted.pixelHeight == 11 && !wanted.bold && !screenIsScaled();
    for (const QString& family : StandIns(wanted)) {
        if (!hasFamily(family)) continue;
        if (family == QLatin1String("MS Sans Serif")) {
            if (!bitmapFits) continue;
            // The strike with a 13-px cell is the one whose characters are 11 px high.
            QFont font(family);
            font.setPixelSize(13);
            font.setStyleStrategy(QFont::PreferBitmap);
            return font;
        }
        return scalable(family, wanted.pixelHeight, wanted.bold);
    }
    // Not even the fallback: the system's own sans-serif face.
    return scalable(QStringLiteral("Sans Serif"), wanted.pixelHeight, wanted.bold);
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
