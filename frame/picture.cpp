// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture.h"

#include <QTransform>

namespace frame {
namespace {

constexpr int kFixedOne = 1 << 16;
constexpr int kFixedHalf = 1 << 15;
// The widest target drawn here: Qt draws longer rows in pieces, each
// starting its own column position.
constexpr int kWidestTarget = 1024;

// The inverse of the matrix Qt's raster engine draws the stretched image
// with: the stretch QImage::scaled asks for, the image moved by 1/65536 pixel
// first so that positions round off correctly.
QTransform inverseOfDrawing(QSize source, QSize size) {
    const QTransform scale =
        QTransform::fromScale(qreal(size.width()) / source.width(), qreal(size.height()) / source.height());
    QTransform roundOff;
    roundOff.translate(1.0 / kFixedOne, 1.0 / kFixedOne);
    return (roundOff * QImage::trueMatrix(scale, source.width(), source.height())).inverted();
}

// Whether the stretched image ends exactly at the target's last pixel, so
// that the rasterizer covers it whole. Where `source` times the scale falls
// short, the last pixels are drawn partly covered.
bool endsWhole(int source, int target) { return qreal(source) * (qreal(target) / source) == qreal(target); }

// A pixel 0xAARRGGBB with each channel in a 16-bit lane of its own, so
// that one multiplication weighs all four: 0x00AA00GG00RR00BB.
quint64 spread(quint32 pixel) { return (pixel | quint64(pixel) << 24) & 0x00ff00ff00ff00ffull; }

quint32 gather(quint64 lanes) { return quint32((lanes & 0x00ff00ffu) | ((lanes >> 24) & 0xff00ff00u)); }

// Each channel of a and b (spread) weighed, b by `weight` of 256, and cut to
// a whole number: a channel's products stay below 2^16, within its lane.
quint64 mix(quint64 a, quint64 b, quint32 weight) {
    return ((a * (256 - weight) + b * weight) >> 8) & 0x00ff00ff00ff00ffull;
}

}  // namespace

bool PictureStretch::Drawable(QSize source, QSize size) {
    const qint64 sourcePixels = qint64(source.width()) * source.height();
    return source.width() >= 2 && source.height() >= 2 && size != source && size.width() <= kWidestTarget &&
           // Shrunk by at most half, enlarged at most twice in each direction.
           size.width() * 2 >= source.width() && size.height() * 2 >= source.height() &&
           size.width() <= source.width() * 2 && size.height() <= source.height() * 2 &&
           sourcePixels < (qint64(1) << 20) && endsWhole(source.width(), size.width()) &&
           endsWhole(source.height(), size.height());
}

PictureStretch::PictureStretch(QSize source, QSize size) : source_(source), picture_(size, QImage::Format_RGB32) {
    const QTransform inverse = inverseOfDrawing(source, size);
    columns_ = taps(source.width(), size.width(), inverse.m11(), inverse.dx(), true);
    lines_ = taps(source.height(), size.height(), inverse.m22(), inverse.dy(), false);
    for (auto& row : rows_) row.resize(static_cast<size_t>(source.width()));
    between_.resize(static_cast<size_t>(source.width()));
}

std::vector<PictureStretch::Tap> PictureStretch::taps(int source, int target, qreal inverseScale, qreal offset,
                                                      bool stepped) {
    std::vector<Tap> taps(static_cast<size_t>(target));
    const int step = int(inverseScale * kFixedOne);
    int f = int((inverseScale * 0.5 + offset) * kFixedOne) - kFixedHalf;
    for (int i = 0; i < target; ++i) {
        if (!stepped) f = int((inverseScale * (i + 0.5) + offset) * kFixedOne) - kFixedHalf;
        int first = f >> 16;
        int second = first + 1;
        if (first < 0)
            first = second = 0;
        else if (first >= source - 1)
            first = second = source - 1;
        taps[static_cast<size_t>(i)] = {first, second, static_cast<quint32>((f & 0xffff) >> 8)};
        f += step;
    }
    return taps;
}

void PictureStretch::rowFilled() {
    const int filled = nextRow_++;
    if (picture_.isNull()) return;
    while (nextLine_ < picture_.height() && lines_[static_cast<size_t>(nextLine_)].second <= filled) {
        drawRow(nextLine_, lines_[static_cast<size_t>(nextLine_)]);
        ++nextLine_;
    }
}

void PictureStretch::drawRow(int y, const Tap& line) {
    // The line's source rows are the last two filled (the same one at the borders).
    const quint32* top = rows_[line.first % 2].data();
    const quint32* bottom = rows_[line.second % 2].data();
    for (size_t x = 0; x < between_.size(); ++x) between_[x] = mix(spread(top[x]), spread(bottom[x]), line.weight);
    auto* target = reinterpret_cast<quint32*>(picture_.scanLine(y));
    for (const Tap& column : columns_)
        *target++ = 0xff000000u | gather(mix(between_[static_cast<size_t>(column.first)],
                                             between_[static_cast<size_t>(column.second)], column.weight));
}

QImage StretchedPicture(const QImage& image, QSize size) {
    if (image.format() != QImage::Format_RGB888 || !PictureStretch::Drawable(image.size(), size))
        return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    PictureStretch stretch(image.size(), size);
    for (int y = 0; y < image.height(); ++y) {
        const uchar* rgb = image.constScanLine(y);
        quint32* row = stretch.nextRow();
        for (int x = 0; x < image.width(); ++x, rgb += 3) row[x] = qRgb(rgb[0], rgb[1], rgb[2]);
        stretch.rowFilled();
    }
    return stretch.picture();
}

}  // namespace frame
