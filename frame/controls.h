// SPDX-License-Identifier: GPL-3.0-or-later
// The control kinds of the window tables as Qt widgets, and the handles
// through which handlers read and write them.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <string>
#include <string_view>

namespace frame {

// A push button that the return key activates too, as the space key does.
class PushButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A label that shows a result: its text can be selected with the mouse and,
// once a click has given it the focus, with the keys; Ctrl+C then copies
// the selection (the window's copy does not take the key from it).
class SelectableLabel : public QLabel {
    Q_OBJECT
public:
    SelectableLabel(const QString& text, QWidget* parent);

protected:
    bool event(QEvent* event) override;
};

// Multi-line text box: return starts a new line, tab leaves the box, lines
// wrap at its width, no scroll bars.
class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent);
};

// A grid of text cells that the user can look at but not edit. Cells can be
// selected, a rectangle at a time, and copied (Ctrl+C, or "Kopieren" in its
// context menu) as spreadsheets paste them: the selected cells, or all
// cells when none is selected.
class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    StringGrid(int columns, int rows, QWidget* parent);

    // What the copy puts on the clipboard; empty when all those cells are.
    QString CopyText() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// The picture kind: a label whose pixmap is stretched to the box. A pixmap
// already at the box's size in device pixels is drawn a rectangle at a
// time, the parts of the box that no opaque control above it covers, each
// copied straight into the window. Drawn through the whole uneven region at
// once, it would be blended line by line, and Qt hands the lines of a
// picture this large to worker threads that it starts for the purpose; the
// pixels are the same either way.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Handles for the handlers: plain texts in UTF-8, as the number texts use them.
class Edit {
public:
    explicit Edit(QLineEdit* widget = nullptr) : widget_(widget) {}
    std::string text() const;
    void setText(std::string_view text) const;
    QLineEdit* widget() const { return widget_; }

private:
    QLineEdit* widget_;
};

class Label {
public:
    explicit Label(QLabel* widget = nullptr) : widget_(widget) {}
    std::string caption() const;
    void setCaption(std::string_view caption) const;
    QLabel* widget() const { return widget_; }

private:
    QLabel* widget_;
};

class Grid {
public:
    explicit Grid(StringGrid* widget = nullptr) : widget_(widget) {}
    // A cell by row, then column, as QTableWidget counts them from 0.
    std::string cell(int row, int column) const;
    void setCell(int row, int column, std::string_view text) const;
    StringGrid* widget() const { return widget_; }

private:
    StringGrid* widget_;
};

QString ToQString(std::string_view text);
std::string FromQString(const QString& text);

}  // namespace frame
