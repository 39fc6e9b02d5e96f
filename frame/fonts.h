// SPDX-License-Identifier: GPL-3.0-or-later
// The faces that stand in for the window fonts the tables name.
#pragma once

#include <QFont>

#include "windowtable.h"

namespace frame {

// The closest face for a font of the window tables, its file registered with
// Qt on first use. The 8-point "MS Sans Serif" is its bitmap face at 96 dpi;
// other sizes and weights, and scaled screens, get scalable faces drawn
// without hinting.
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
