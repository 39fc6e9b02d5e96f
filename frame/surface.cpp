// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "fonts.h"

namespace frame {
namespace {

// Beyond this no window reaches, and no text is drawn into a tile.
constexpr int kLargestSurface = 16384;

// The tiles' side: 512 pixels, or a multiple of it whose device pixels are
// whole at this ratio, so every tile starts on a device pixel and a text in
// it is drawn as it would be straight on the window.
int tileSizeFor(qreal ratio) {
    for (int size = 512; size <= 4096; size += 512) {
        const qreal device = size * ratio;
        if (std::abs(device - std::round(device)) < 1e-9) return size;
    }
    return 4096;
}

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

bool putEarlier(const DrawnText& a, const DrawnText& b) { return a.order < b.order; }

}  // namespace

WindowSurface::WindowSurface(QWidget* parent) : QWidget(parent), metrics_(WindowFont()) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setFont(WindowFont());
}

WindowSurface::~WindowSurface() = default;

void WindowSurface::saveBeforeChange() {
    if (!keeping_ || kept_) return;
    endPainters();
    kept_ = Kept{texts_, std::nullopt, tiles_, covered_};
}

void WindowSurface::PutText(int x, int y, const QString& text) {
    if (text.isEmpty()) return;
    saveBeforeChange();
    const QRect box(x, y, metrics_.horizontalAdvance(text), metrics_.height());
    const QPoint position(x, y);
    if (!covered_.empty()) covered_.erase(Place{x, y, text});  // put again: counts where it is put now
    // A box inside the new one has its top-left corner inside it too.
    for (int top = box.top(); top <= box.bottom(); ++top) {
        auto it = byCorner_.lower_bound({top, box.left()});
        const auto end = byCorner_.upper_bound({top, box.right()});
        while (it != end) {
            if (box.contains(it->second->box)) {
                DrawnText& under = *it->second;
                if (under.position != position || under.text != text)
                    covered_.insert_or_assign(Place{under.position.x(), under.position.y(), under.text}, std::move(under));
                texts_.erase(it->second);
                it = byCorner_.erase(it);
            } else {
                ++it;
            }
        }
    }
    texts_.push_back({position, text, box, ++puts_});
    byCorner_.emplace(std::make_pair(box.top(), box.left()), std::prev(texts_.end()));
    drawIntoTiles(texts_.back());
    // One rectangle around what changed since the last paint: a region of
    // thousands of small boxes costs more to keep and to paint than the
    // copy of the rectangle around them.
    if (!dirty_.contains(box)) {
        dirty_ |= box;
        update(dirty_);
    }
}

QRect WindowSurface::tileRect(std::pair<int, int> index) const {
    return {index.second * tileSize_, index.first * tileSize_, tileSize_, tileSize_};
}

void WindowSurface::drawIntoTiles(const DrawnText& drawn) {
    const QRect seen = drawn.box.intersected(QRect(0, 0, kLargestSurface, kLargestSurface));
    if (seen.isEmpty()) return;
    if (tileSize_ == 0) {
        tileRatio_ = devicePixelRatioF();
        tileSize_ = tileSizeFor(tileRatio_);
    }
    const QColor base = palette().color(QPalette::Base);
    for (int row = floorDiv(seen.top(), tileSize_); row <= floorDiv(seen.bottom(), tileSize_); ++row) {
        for (int column = floorDiv(seen.left(), tileSize_); column <= floorDiv(seen.right(), tileSize_); ++column) {
            const std::pair<int, int> index{row, column};
            auto& painter = painters_[index];
            if (!painter) {
                QImage& tile = tiles_[index];
                if (tile.isNull()) {
                    const int side = static_cast<int>(std::lround(tileSize_ * tileRatio_));
                    tile = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
                    tile.setDevicePixelRatio(tileRatio_);
                    tile.fill(Qt::transparent);
                }
                painter = std::make_unique<QPainter>(&tile);
                painter->translate(-tileRect(index).topLeft());
                painter->setFont(font());
                painter->setPen(palette().color(QPalette::Text));
            }
            painter->fillRect(drawn.box, base);
            painter->drawText(drawn.position.x(), drawn.position.y() + metrics_.ascent(), drawn.text);
        }
    }
}

void WindowSurface::endPainters() { painters_.clear(); }

// All texts drawn again, after a change of the colours, the font or the pixel ratio.
void WindowSurface::redrawTiles() {
    endPainters();
    tiles_.clear();
    tileSize_ = 0;
    metrics_ = QFontMetrics(font());
    for (const DrawnText& drawn : texts_) drawIntoTiles(drawn);
    endPainters();
    update();
}

void WindowSurface::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) redrawTiles();
}

void WindowSurface::Clear() {
    endPainters();
    if (keeping_ && !kept_) {
        kept_ = Kept{std::move(texts_), std::move(byCorner_), std::move(tiles_), std::move(covered_)};
    }
    texts_.clear();
    byCorner_.clear();
    tiles_.clear();
    covered_.clear();
    update();
}

std::vector<DrawnText> WindowSurface::drawn() const {
    std::vector<DrawnText> covered;
    covered.reserve(covered_.size());
    for (const auto& [place, text] : covered_) covered.push_back(text);
    std::sort(covered.begin(), covered.end(), putEarlier);
    std::vector<DrawnText> out;
    out.reserve(texts_.size() + covered.size());
    std::merge(texts_.begin(), texts_.end(), covered.begin(), covered.end(), std::back_inserter(out), putEarlier);
    return out;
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
        endPainters();
        texts_ = std::move(kept_->texts);
        tiles_ = std::move(kept_->tiles);
        covered_ = std::move(kept_->covered);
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
    dirty_ = QRect();
    if (tiles_.empty()) return;
    if (tileRatio_ != devicePixelRatioF()) redrawTiles();
    endPainters();
    QPainter painter(this);
    for (const QRect& dirty : event->region()) {
        for (const auto& [index, tile] : tiles_) {
            const QRect where = tileRect(index);
            const QRect part = dirty.intersected(where);
            if (part.isEmpty()) continue;
            const QRectF source(QPointF(part.topLeft() - where.topLeft()) * tileRatio_, QSizeF(part.size()) * tileRatio_);
            painter.drawImage(part, tile, source);
        }
    }
}

}  // namespace frame
