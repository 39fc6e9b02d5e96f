// The window surface on which handlers draw texts.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <list>
#include <map>
#include <utility>
#include <vector>

namespace frame {

struct DrawnText {
    QPoint position;
    QString text;
    QRect box;  // the opaque box the text is drawn on
};

// Lies over the picture and the labels and under the windowed controls.
// The drawn texts are kept, so the window system can repaint them, until
// Clear(); a text that a later one covers completely is forgotten, so the
// list stays as small as what can be seen.
class WindowSurface : public QWidget {
    Q_OBJECT
public:
    explicit WindowSurface(QWidget* parent);

    void PutText(int x, int y, const QString& text);
    void Clear();
    // The kept texts in drawing order.
    std::vector<DrawnText> texts() const { return {texts_.begin(), texts_.end()}; }
    std::size_t count() const { return texts_.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    using Texts = std::list<DrawnText>;
    Texts texts_;  // drawing order: later ones paint over earlier ones
    // The same texts by the top-left corner of their box, to find the ones a
    // new box covers without looking at all of them.
    std::multimap<std::pair<int, int>, Texts::iterator> byCorner_;
};

}  // namespace frame
