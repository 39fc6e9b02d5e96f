// SPDX-License-Identifier: GPL-3.0-or-later
// The picture kind's image, stretched to its box.
#pragma once

#include <QImage>
#include <QSize>
#include <vector>

namespace frame {

// `image` stretched to `size`, pixel for pixel as
//   QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
// shows it. Where PictureStretch can draw it, a 24-bit image (as the JPEG
// decoder gives it) is stretched by that, straight into 32 bits; otherwise,
// and for other formats, the result is QImage::scaled's own. Examples, for a
// 512 × 384 RGB888 image:
//   393 × 217 → PictureStretch (the photograph at scale 1)
//   393 × 100 → QImage::scaled (217 → 100 is a shrink by more than half)
//   512 × 384 → QImage::scaled, which gives the image itself
QImage StretchedPicture(const QImage& image, QSize size);

// A picture stretched as its source rows arrive, top to bottom, holding two
// of them at a time: the pixels of QImage::scaled(size, Qt::IgnoreAspectRatio,
// Qt::SmoothTransformation) of the whole source, drawn into a 32-bit image.
//
// Qt draws such a stretch bilinearly in 16.16 fixed point. With m and d the
// scale and offset of the inverse of its matrix (the stretch, with the image
// moved by 1/65536 pixel), target line y lies at
//   f = int((m · (y + 0.5) + d) · 65536) - 32768
// in the source, between source lines f >> 16 and the next one (both the
// border line where one is outside the image), the next one weighing
// (f & 0xffff) >> 8 of 256. Columns likewise, except that f is computed for
// the first column only and grows by int(m · 65536) from column to column.
// Each colour is interpolated between the two rows first, then between the
// two columns, each step cut to whole numbers:
//   (top · (256 - wy) + bottom · wy) >> 8, then (left · (256 - wx) + right · wx) >> 8.
//
// Drawable(source, size) tells where that is all Qt does:
//   512 × 384 → 393 × 217: yes (the photograph at scale 1)
//   1024 × 768 → 786 × 434: yes (at scale 2)
//   512 × 384 → 393 × 191: no, a shrink by more than half (Qt averages areas)
//   1280 × 820 → 1000 × 700: no, 2^20 source pixels or more (Qt averages areas)
//   512 × 384 → 512 × 384: no, the same size (Qt copies the image)
//   364 × 295 → 198 × 242: no, 364 · (198 / 364) falls short of 198, and Qt
//       draws the last column only partly covered
class PictureStretch {
public:
    static bool Drawable(QSize source, QSize size);

    // For Drawable sizes only.
    PictureStretch(QSize source, QSize size);

    // The buffer for the next source row, source.width() words 0xffRRGGBB.
    quint32* nextRow() { return rows_[nextRow_ % 2].data(); }
    // The buffer is filled: draws every target row that now has both its
    // source rows.
    void rowFilled();
    bool done() const { return nextRow_ == source_.height(); }
    // The stretched picture (QImage::Format_RGB32), once done(); null if
    // there was no memory for it.
    QImage picture() const { return picture_; }

private:
    struct Tap {
        int first;
        int second;
        quint32 weight;  // of the second, in 256ths
    };
    static std::vector<Tap> taps(int source, int target, qreal inverseScale, qreal offset, bool stepped);
    void drawRow(int y, const Tap& line);

    QSize source_;
    QImage picture_;
    std::vector<Tap> columns_;
    std::vector<Tap> lines_;
    std::vector<quint32> rows_[2];  // source rows, even and odd
    std::vector<quint64> between_;  // the line between its two source rows, channels spread
    int nextRow_ = 0;
    int nextLine_ = 0;
};

}  // namespace frame
