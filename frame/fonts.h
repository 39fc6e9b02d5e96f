// The faces that stand in for the window fonts the tables name.
#pragma once

#include <QFont>

#include "windowspec.h"

namespace frame {

// Registers the bundled system faces with Qt; cheap after the first call.
void LoadFonts();

// The closest face for a font of the window tables. The 8-point "MS Sans
// Serif" is its bitmap face at 96 dpi; other sizes and weights, and scaled
// screens, get scalable faces drawn without hinting.
QFont ResolveFont(const Font& font);

// The window font, also used for drawn texts.
QFont WindowFont();

// A scalable stand-in face a little smaller where its text would be wider
// than the label box made for the original face; other fonts unchanged.
QFont FitToWidth(const QFont& font, const QString& text, int width);

}  // namespace frame
