// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture.h"

#include <QPainter>
#include <cstring>

namespace frame {

QImage StretchedPicture(const QImage& image, QSize size) {
    const qint64 sourcePixels = qint64(image.width()) * image.height();
    const bool drawnBilinearly = image.format() == QImage::Format_RGB888 && size != image.size() &&
                                 size.width() * 2 >= image.width() && size.height() * 2 >= image.height() &&
                                 sourcePixels < (qint64(1) << 20);
    if (!drawnBilinearly) return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // As QImage::transformed draws it: onto zeroed pixels, with the matrix
    // that maps the whole image onto the whole target.
    QImage stretched(size, QImage::Format_RGB32);
    if (stretched.isNull()) return {};
    std::memset(stretched.bits(), 0, static_cast<size_t>(stretched.sizeInBytes()));
    QPainter painter(&stretched);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QTransform scale =
        QTransform::fromScale(qreal(size.width()) / image.width(), qreal(size.height()) / image.height());
    painter.setTransform(QImage::trueMatrix(scale, image.width(), image.height()));
    painter.drawImage(QPoint(0, 0), image);
    painter.end();
    return stretched;
}

}  // namespace frame
