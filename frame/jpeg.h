// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG data decoded through libjpeg.
#pragma once

#include <QImage>
#include <span>

namespace frame {

// Decodes baseline or progressive JPEG data to an RGB image. Where the data
// is larger than `fit` in both directions, libjpeg's DCT scaling decodes it
// at the largest reduction (1/2, 1/4, 1/8) that still covers `fit`. Returns
// a null image for data libjpeg cannot read.
QImage DecodeJpeg(std::span<const unsigned char> data, QSize fit = {});

// The picture decoder for JPEG data, which a window table names in its
// picture's settings: the data decoded as DecodeJpeg(data, size) does and
// stretched to `size`, pixel for pixel as StretchedPicture shows it.
// Where PictureStretch can draw the stretch, the decoded rows go straight
// into it, two at a time, and the whole decoded image is never made. Null
// for data libjpeg cannot read.
QImage DecodeJpegPicture(std::span<const unsigned char> data, QSize size);

}  // namespace frame
