// SPDX-License-Identifier: GPL-3.0-or-later
// The picture kind's image, stretched to its box.
#pragma once

#include <QImage>
#include <QSize>

namespace frame {

// `image` stretched to `size`, pixel for pixel as
//   QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
// shows it; where Qt would draw it, as a 32-bit image that a pixmap takes
// without conversion.
//
// Qt stretches a 24-bit image (QImage::Format_RGB888, as the JPEG decoder
// gives it) by drawing it bilinearly into a 24-bit image, which the pixmap
// then converts to 32 bits; drawn straight into a 32-bit image, the pixels
// are the same, and neither the 24-bit copy nor the conversion is made.
// Where Qt averages areas instead (a shrink by more than half in a
// direction, or an image of 2^20 pixels or more), for the same size and for
// other formats, the result is QImage::scaled's own. Examples, for a
// 512 × 384 RGB888 image:
//   393 × 217 → drawn bilinearly into 32 bits (the photograph at scale 1)
//   393 × 100 → QImage::scaled (217 → 100 is a shrink by more than half)
//   512 × 384 → QImage::scaled, which gives the image itself
QImage StretchedPicture(const QImage& image, QSize size);

}  // namespace frame
