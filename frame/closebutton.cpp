// SPDX-License-Identifier: GPL-3.0-or-later
#include "closebutton.h"

#include <QPainter>
#include <QPixmap>

namespace frame {

QIcon DoorIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.scale(size / 16.0, size / 16.0);
    // Frame and dark opening of the doorway.
    p.fillRect(QRectF(3, 1, 10, 14), QColor(0x40, 0x40, 0x40));
    p.fillRect(QRectF(4, 2, 8, 13), Qt::black);
    // The open door leaf, seen at an angle.
    const QPointF leaf[] = {{4, 2}, {9, 3.5}, {9, 15.5}, {4, 15}};
    p.setPen(QPen(QColor(0x60, 0x30, 0x00), 0.8));
    p.setBrush(QColor(0xC0, 0x80, 0x30));
    p.drawPolygon(leaf, 4);
    // The handle.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF0, 0xE0, 0x40));
    p.drawEllipse(QPointF(7.6, 9), 0.8, 0.8);
    // Floor line.
    p.fillRect(QRectF(1, 15, 14, 1), QColor(0x80, 0x80, 0x80));
    return QIcon(pixmap);
}

CloseButton::CloseButton(const QString& caption, QWidget* parent) : PushButton(caption, parent) {
    // Drawn for ordinary and for scaled screens, so it stays crisp on both.
    QIcon door;
    for (int size : {16, 32, 48}) door.addPixmap(DoorIcon(size).pixmap(size));
    setIcon(door);
    setIconSize(QSize(16, 16));
}

}  // namespace frame
