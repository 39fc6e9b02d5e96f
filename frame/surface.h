// The window surface on which handlers draw texts.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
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
    const std::vector<DrawnText>& texts() const { return texts_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<DrawnText> texts_;
};

}  // namespace frame
