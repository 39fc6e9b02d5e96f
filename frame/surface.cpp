#include "surface.h"

#include <QPaintEvent>
#include <QPainter>
#include <iterator>

#include "fonts.h"

namespace frame {
namespace {

// The image grows in steps of this many pixels, so a table drawn line by
// line copies it only now and then.
constexpr int kGrowthStep = 512;
// Beyond this no window reaches, and no text is kept in the image.
constexpr int kLargestImage = 16384;

int roundUp(int value, int step) { return (value + step - 1) / step * step; }

}  // namespace

WindowSurface::WindowSurface(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setFont(WindowFont());
}

WindowSurface::~WindowSurface() = default;

void WindowSurface::saveBeforeChange() {
    if (!keeping_ || kept_) return;
    endImagePainter();
    kept_ = Kept{texts_, std::nullopt, image_};
}

void WindowSurface::PutText(int x, int y, const QString& text) {
    if (text.isEmpty()) return;
    saveBeforeChange();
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

    drawIntoImage(texts_.back());
    update(box);
}

void WindowSurface::drawIntoImage(const DrawnText& drawn) {
    QPainter* painter = imagePainter(drawn.box);
    if (!painter) return;
    painter->fillRect(drawn.box, palette().color(QPalette::Base));
    painter->drawText(drawn.position.x(), drawn.position.y() + QFontMetrics(font()).ascent(), drawn.text);
}

// All texts drawn again, after a change of the colours, the font or the pixel ratio.
void WindowSurface::redrawImage() {
    endImagePainter();
    image_ = QImage();
    for (const DrawnText& drawn : texts_) drawIntoImage(drawn);
    endImagePainter();
    update();
}

void WindowSurface::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) redrawImage();
}

// The painter on the image, the image grown to hold what of `box` can be
// seen first; none where nothing of it can.
QPainter* WindowSurface::imagePainter(const QRect& box) {
    const QRect held(QPoint(0, 0), image_.deviceIndependentSize().toSize());
    const QRect seen = box.intersected(QRect(0, 0, kLargestImage, kLargestImage));
    if (seen.isEmpty()) return image_.isNull() ? nullptr : painter();
    if (!held.contains(seen)) {
        endImagePainter();
        const qreal ratio = devicePixelRatioF();
        const QSize size(std::min(roundUp(std::max(held.width(), seen.right() + 1), kGrowthStep), kLargestImage),
                         std::min(roundUp(std::max(held.height(), seen.bottom() + 1), kGrowthStep), kLargestImage));
        QImage grown((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        grown.setDevicePixelRatio(ratio);
        grown.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
        grown.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
        grown.fill(Qt::transparent);
        if (!image_.isNull()) {
            QPainter copy(&grown);
            copy.setCompositionMode(QPainter::CompositionMode_Source);
            copy.drawImage(QPoint(0, 0), image_);
        }
        image_ = std::move(grown);
    }
    return painter();
}

QPainter* WindowSurface::painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setFont(font());
        painter_->setPen(palette().color(QPalette::Text));
    }
    return painter_.get();
}

void WindowSurface::endImagePainter() { painter_.reset(); }

void WindowSurface::Clear() {
    if (keeping_ && !kept_) {
        endImagePainter();
        kept_ = Kept{std::move(texts_), std::move(byCorner_), std::move(image_)};
    }
    endImagePainter();
    texts_.clear();
    byCorner_.clear();
    image_ = QImage();
    update();
}

void WindowSurface::Keep() {
    keeping_ = true;
    kept_.reset();
}

void WindowSurface::Forget() {
    keeping_ = false;
    kept_.reset();
}

void WindowSurface::Restore() {
    if (kept_) {
        endImagePainter();
        texts_ = std::move(kept_->texts);
        image_ = std::move(kept_->image);
        if (kept_->byCorner) {
            byCorner_ = std::move(*kept_->byCorner);
        } else {
            byCorner_.clear();
            for (auto it = texts_.begin(); it != texts_.end(); ++it)
                byCorner_.emplace(std::make_pair(it->box.top(), it->box.left()), it);
        }
        update();
    }
    Forget();
}

void WindowSurface::paintEvent(QPaintEvent* event) {
    if (image_.isNull()) return;
    if (image_.devicePixelRatio() != devicePixelRatioF()) redrawImage();
    endImagePainter();
    QPainter painter(this);
    const qreal ratio = image_.devicePixelRatio();
    const QRect held(QPoint(0, 0), image_.deviceIndependentSize().toSize());
    for (const QRect& dirty : event->region()) {
        const QRect part = dirty.intersected(held);
        if (part.isEmpty()) continue;
        painter.drawImage(part, image_, QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
    }
}

}  // namespace frame
