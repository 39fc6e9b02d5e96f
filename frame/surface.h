// SPDX-License-Identifier: GPL-3.0-or-later
// The window surface on which handlers draw texts.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace frame {

struct DrawnText {
    QPoint position;
    QString text;
    QRect box;  // the opaque box the text is drawn on
    std::uint64_t order = 0;  // when it was put: a later text has a larger number
};

// Lies over the picture and the labels and under the windowed controls.
// The drawn texts are kept, so the window system can repaint them, until
// Clear(); a text that a later one covers completely is no longer painted,
// so the list stays as small as what can be seen. Covered texts are set
// aside for what was drawn as a whole (drawn()), unless the same text is
// put again at the same place.
//
// Each text is drawn once, when it is put, into square tiles of an image
// (transparent where there is none; a tile exists where a text is); a repaint
// only copies the parts of the tiles it needs, however many texts there are.
class WindowSurface : public QWidget {
    Q_OBJECT
public:
    explicit WindowSurface(QWidget* parent);
    ~WindowSurface() override;

    void PutText(int x, int y, const QString& text);
    void Clear();
    // The kept texts in drawing order.
    std::vector<DrawnText> texts() const { return {texts_.begin(), texts_.end()}; }
    std::size_t count() const { return texts_.size(); }
    // Every text put since Clear(), in the order put: the kept ones and
    // those a later text covers. A text put again where it already stands
    // is there once, in the place of its last put.
    std::vector<DrawnText> drawn() const;

    // Remembers the texts as they are now, so that Restore() can bring them
    // back after later changes. The copy is made only at the first change
    // (none at all where Clear() comes first). Forget() drops it.
    void Keep();
    void Restore();
    void Forget();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    using Texts = std::list<DrawnText>;
    // The texts by the top-left corner of their box, to find the ones a
    // new box covers without looking at all of them.
    using Corners = std::multimap<std::pair<int, int>, Texts::iterator>;
    // Tiles by row and column; the painters stay open while texts are put
    // and are ended before a tile is read.
    using Tiles = std::map<std::pair<int, int>, QImage>;
    // The covered texts by their place and text.
    using Place = std::tuple<int, int, QString>;
    using Covered = std::map<Place, DrawnText>;
    struct Kept {
        Texts texts;
        std::optional<Corners> byCorner;  // rebuilt on Restore() where not kept
        Tiles tiles;
        Covered covered;
    };

    void saveBeforeChange();
    void drawIntoTiles(const DrawnText& drawn);
    void redrawTiles();
    void endPainters();
    QRect tileRect(std::pair<int, int> index) const;

    Texts texts_;  // drawing order: later ones paint over earlier ones
    Corners byCorner_;
    Tiles tiles_;
    Covered covered_;
    std::uint64_t puts_ = 0;
    std::map<std::pair<int, int>, std::unique_ptr<QPainter>> painters_;
    int tileSize_ = 0;  // in pixels of the surface; 0 until the first tile
    qreal tileRatio_ = 1;  // the device pixel ratio the tiles are drawn for
    QFontMetrics metrics_;
    QRect dirty_;  // changed since the last paint
    bool keeping_ = false;
    std::optional<Kept> kept_;
};

}  // namespace frame
