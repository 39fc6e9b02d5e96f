// SPDX-License-Identifier: GPL-3.0-or-later
// The faces that stand in for the window fonts the tables name.
#pragma once

#include <QFont>

#include "windowtable.h"

namespace frame {

// The families that stand in for a font of the window tables, best first;
// the last is the fallback, from fonts-freefont-ttf, which every release
// has. Looked up by family in the system's font configuration.
//     "MS Sans Serif" 11 px       ->  MS Sans Serif, FreeSans
//     "MS Sans Serif" bold        ->  Tahoma, FreeSans
//     "MS Sans Serif" over 16 px  ->  DejaVu Sans Condensed, FreeSans
//     "Times New Roman"           ->  Times New Roman, Liberation Serif, FreeSerif
QStringList StandIns(const Font& font);

// The face for a font of the window tables: the first of its StandIns that
// the system has (an alias fontconfig would answer with does not count).
// "MS Sans Serif" is taken as the bitmap face it is, for its 11-px
// characters on an unscaled 96-dpi screen only; the scalable faces are
// drawn without hinting. Without any of them, the system's sans-serif face.
QFont ResolveFont(const Font& font);

// The window font, also used for drawn texts.
QFont WindowFont();

// While it lives, the application's default font is `font`; then the
// previous one again. A window whose controls all draw in its own font builds
// them inside one: a line edit lays out its text in the default font before
// it takes its parent's, so each edit would otherwise load and shape with a
// face the window never shows, and then lay out its text a second time.
class DefaultFontScope {
public:
    explicit DefaultFontScope(const QFont& font);
    ~DefaultFontScope();
    DefaultFontScope(const DefaultFontScope&) = delete;
    DefaultFontScope& operator=(const DefaultFontScope&) = delete;

private:
    QFont previous_;
};

// A scalable stand-in face narrowed (and made smaller where need be) until
// its text is no wider than the label box made for the original face, or
// widened a little where the text falls short of the box by more than 3 px;
// other fonts unchanged.
QFont FitToWidth(const QFont& font, const QString& text, int width);

}  // namespace frame
