// SPDX-License-Identifier: GPL-3.0-or-later
#include "colors.h"

#include <algorithm>
#include <cmath>

namespace frame {
namespace {

double channel(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double luminance(const QColor& color) {
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& text, const QColor& background, double minimum) {
    if (ContrastRatio(text, background) >= minimum) return text;
    const bool lighten = luminance(background) < 0.18;
    const QColor hsl = text.toHsl();
    // A grey (such as a theme's text colour) has no hue worth keeping, and a
    // mid grey that only just passes reads badly in a thin face: it becomes
    // black or white outright, whichever stands out more.
    if (hsl.hslSaturationF() < 0.15)
        return ContrastRatio(Qt::white, background) > ContrastRatio(Qt::black, background) ? QColor(Qt::white)
                                                                                           : QColor(Qt::black);
    for (int step = 1; step <= 20; ++step) {
        const double lightness = lighten ? hsl.lightnessF() + (1.0 - hsl.lightnessF()) * step / 20.0
                                         : hsl.lightnessF() * (1.0 - step / 20.0);
        const QColor candidate = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness).toRgb();
        if (ContrastRatio(candidate, background) >= minimum) return candidate;
    }
    return lighten ? QColor(Qt::white) : QColor(Qt::black);
}

}  // namespace frame
