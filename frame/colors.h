// SPDX-License-Identifier: GPL-3.0-or-later
// Text colours that stay readable on whatever background the desktop theme
// gives, light or dark.
#pragma once

#include <QColor>

namespace frame {

// The WCAG contrast ratio of two colours, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// `text` itself where it has at least `minimum` contrast on `background`;
// otherwise the same hue made lighter or darker until it has, and black or
// white where no shade of the hue gets there or the text is (nearly) grey.
QColor ReadableOn(const QColor& text, const QColor& background, double minimum = 4.5);

}  // namespace frame
