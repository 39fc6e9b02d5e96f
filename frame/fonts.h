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

// A scalable stand-in face narrowed (and made smaller where need be) until
// its text is no wider than the label box made for the original face, or
// widened a little where the text falls short of the box by more than 3 px;
// other fonts unchanged.
QFont FitToWidth(const QFont& font, const QString& text, int width);

}  // namespace frame
