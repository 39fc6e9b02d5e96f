#include "surface.h"

#include <QPainter>
#include <QPaintEvent>
#include <iterator>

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
    // A box inside the new one has its top-left corner inside it too.
    for (int top = box.top(); top <= box.bottom(); ++top) {
        auto it = byCorner_.lower_bound({top, box.left()});
        const auto end = byCorner_.upper_bound({top, box.right()});
        while (it != end) {
            if (box.contains(it->second->box)) {
                texts_.erase(it->second);
                it = byCorner_.erase(it);
            } else {
                ++it;
            }
        }
    }
    texts_.push_back({QPoint(x, y), text, box});
    byCorner_.emplace(std::make_pair(box.top(), box.left()), std::prev(texts_.end()));
    update(box);
}

void WindowSurface::Clear() {
    texts_.clear();
    byCorner_.clear();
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
