#include "fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace frame {
namespace {

struct Face {
    const char* file;
    QString family;  // filled in when the file loads
};

Face bitmapSansSerif{"/usr/share/wine/fonts/ms_sans_serif.ttf", {}};
Face tahomaBold{"/usr/share/wine/fonts/tahomabd.ttf", {}};
Face dejaVuCondensed{"/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf", {}};
Face liberationSerifBold{"/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf", {}};
Face freeSans{"/usr/share/fonts/truetype/freefont/FreeSans.ttf", {}};
Face freeSansBold{"/usr/share/fonts/truetype/freefont/FreeSansBold.ttf", {}};

// Registers a face; a file that names several families (a typographic and
// a legacy one) is used by its last, most specific name.
void load(Face& face) {
    if (!QFile::exists(QString::fromLatin1(face.file))) return;
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(face.file));
    if (id < 0) return;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty()) face.family = families.last();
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
    const Face& face = bold && !freeSansBold.family.isEmpty() ? freeSansBold : freeSans;
    return scalable(face.family.isEmpty() ? QStringLiteral("Sans Serif") : face.family, pixelHeight, bold);
}

}  // namespace

void LoadFonts() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    for (Face* face : {&bitmapSansSerif, &tahomaBold, &dejaVuCondensed, &liberationSerifBold, &freeSans, &freeSansBold})
        load(*face);
}

QFont ResolveFont(const Font& spec) {
    LoadFonts();
    const bool scaled = screenIsScaled();
    const int px = spec.pixelHeight;
    if (spec.face == "MS Sans Serif") {
        if (px == 11 && !spec.bold && !scaled && !bitmapSansSerif.family.isEmpty()) {
            // The bitmap strike with a 13-px cell is the one whose characters are 11 px high.
            QFont font(bitmapSansSerif.family);
            font.setPixelSize(13);
            font.setStyleStrategy(QFont::PreferBitmap);
            return font;
        }
        if (spec.bold && !tahomaBold.family.isEmpty()) return scalable(tahomaBold.family, px, true);
        if (!spec.bold && px > 16 && !dejaVuCondensed.family.isEmpty())
            return scalable(dejaVuCondensed.family, px, false);
        return fallback(px, spec.bold);
    }
    if (spec.face == "Times New Roman" && spec.bold && !liberationSerifBold.family.isEmpty())
        return scalable(liberationSerifBold.family, px, true);
    return fallback(px, spec.bold);
}

QFont WindowFont() { return ResolveFont(Font{}); }

QFont FitToWidth(const QFont& font, const QString& text, int width) {
    constexpr int slack = 2;  // a stand-in face this close to the original width is left alone
    const int natural = QFontMetrics(font).horizontalAdvance(text);
    if (natural <= width + slack || width <= 0 || font.pixelSize() <= 0 || font.styleStrategy() & QFont::PreferBitmap)
        return font;
    QFont fitted = font;
    // Points at 96 dpi: 0.75 pt a pixel; fractional sizes are honoured by scalable faces.
    fitted.setPointSizeF(font.pixelSize() * 0.75 * width / natural);
    for (int i = 0; i < 8 && QFontMetrics(fitted).horizontalAdvance(text) > width + slack; ++i)
        fitted.setPointSizeF(fitted.pointSizeF() * 0.99);
    return fitted;
}

}  // namespace frame
