#include "surface.h"

#include <QPainter>
#include <QPaintEvent>
#include <algorithm>

#include "fonts.h"

namespace frame {

WindowSurface::WindowSurface(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setFont(WindowFont());
}

void WindowSurface::PutText(int x, int y, const QString& text) {
    if (text.isEmpty()) return;
    const QFontMetrics metrics(font());
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    std::erase_if(texts_, [&](const DrawnText& earlier) { return box.contains(earlier.box); });
    texts_.push_back({QPoint(x, y), text, box});
    update(box);
}

void WindowSurface::Clear() {
    texts_.clear();
    update();
}

void WindowSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setFont(font());
    const QColor base = palette().color(QPalette::Base);
    painter.setPen(palette().color(QPalette::Text));
    const QFontMetrics metrics(font());
    for (const DrawnText& drawn : texts_) {
        if (!event->rect().intersects(drawn.box)) continue;
        painter.fillRect(drawn.box, base);
        painter.drawText(drawn.position.x(), drawn.position.y() + metrics.ascent(), drawn.text);
    }
}

}  // namespace frame
