// SPDX-License-Identifier: GPL-3.0-or-later
#include "makecontrol.h"

#include <QApplication>
#include <QPixmap>
#include <optional>
#include <stdexcept>
#include <utility>

#include "closebutton.h"
#include "colors.h"
#include "fonts.h"

namespace frame {
namespace {

// The palette roles of a kind's text and of the background it is drawn on:
// labels stand on the window, edit fields and text boxes on their own base.
// Other kinds take no own colours from their table row.
struct ColorRoles {
    QPalette::ColorRole text, background;
};
std::optional<ColorRoles> colorRoles(Kind kind) {
    switch (kind) {
        case Kind::Label: return ColorRoles{QPalette::WindowText, QPalette::Window};
        case Kind::Edit:
        case Kind::TextBox: return ColorRoles{QPalette::Text, QPalette::Base};
        default: return std::nullopt;
    }
}

// A control's own colours, kept readable: an own text colour against the
// background it is drawn on, the theme's text colour against an own background.
// The own text colours of the tables belong to large titles, for which a
// contrast of 3 reads well; other text asks for 4.5.
void applyColors(QWidget* widget, const Settings& settings, ColorRoles roles) {
    if (!settings.color && !settings.background) return;
    const double minimum = settings.color ? 3.0 : 4.5;
    QPalette palette = QApplication::palette(widget);
    const QColor background = settings.background ? QColor::fromRgb(*settings.background) : palette.color(roles.background);
    const QColor text = settings.color ? QColor::fromRgb(*settings.color) : palette.color(roles.text);
    palette.setColor(roles.background, background);
    palette.setColor(roles.text, ReadableOn(text, background, minimum));
    widget->setPalette(palette);
}

// The fixed cells of a grid: their own background, the theme's text kept readable on it.
void colorFixedCells(StringGrid* grid, const GridLayout& layout) {
    const QColor background = QColor::fromRgb(layout.fixedColor);
    const QColor text = ReadableOn(QApplication::palette(grid).color(QPalette::Text), background);
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (r < layout.fixedRows || c < layout.fixedColumns) {
                grid->item(r, c)->setBackground(background);
                grid->item(r, c)->setForeground(text);
            }
}

}  // namespace

void ApplyOwnColors(QWidget* widget, const Control& control) {
    if (control.kind == Kind::StringGrid)
        colorFixedCells(static_cast<StringGrid*>(widget), control.settings.grid);
    else if (const std::optional<ColorRoles> roles = colorRoles(control.kind))
        applyColors(widget, control.settings, *roles);
}

namespace {

// One maker per control kind: the widget with what its kind takes from the
// table row. Place, font, colours and focus are set alike for all kinds.

QWidget* makeLabel(QWidget& window, const Control& control) {
    const QString text = ToQString(control.text);
    QLabel* label = control.settings.selectable ? new SelectableLabel(text, &window) : new QLabel(text, &window);
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* makeEdit(QWidget& window, const Control& control) {
    auto* edit = new QLineEdit(ToQString(control.text), &window);
    edit->setReadOnly(control.settings.readOnly);
    edit->setCursorPosition(0);
    return edit;
}

QWidget* makeButton(QWidget& window, const Control& control, const Dispatcher& dispatch) {
    auto* button = new PushButton(ToQString(control.text), &window);
    if (control.onClick)
        QObject::connect(button, &QPushButton::clicked, &window, [dispatch, handler = control.onClick] { dispatch(handler); });
    return button;
}

QWidget* makeCloseButton(QWidget& window, const Control& control) {
    auto* button = new CloseButton(ToQString(control.text), &window);
    QObject::connect(button, &QPushButton::clicked, &window, &QWidget::close);
    return button;
}

QWidget* makeTextBox(QWidget& window, const Control& control) {
    auto* box = new TextBox(&window);
    QStringList lines;
    for (const std::string& line : control.settings.lines) lines << ToQString(line);
    box->setPlainText(lines.join(u'\n'));
    return box;
}

QWidget* makeStringGrid(QWidget& window, const Control& control) {
    const GridLayout& layout = control.settings.grid;
    const int columns = static_cast<int>(layout.columnWidths.size());
    const int rows = static_cast<int>(layout.rowHeights.size());
    auto* grid = new StringGrid(columns, rows, &window);
    for (int c = 0; c < columns; ++c) grid->setColumnWidth(c, layout.columnWidths[static_cast<size_t>(c)]);
    for (int r = 0; r < rows; ++r) grid->setRowHeight(r, layout.rowHeights[static_cast<size_t>(r)]);
    return grid;
}

// The picture is decoded and scaled for the screen's pixels, so that a
// scaled screen shows it sharp; without a decoder the box stays empty.
QPixmap pictureFor(const Picture& shown, QSize box) {
    const qreal ratio = qApp->devicePixelRatio();
    const QSize pixels = (QSizeF(box) * ratio).toSize();
    QImage picture = shown.decode ? shown.decode(shown.data, pixels) : QImage();
    if (picture.isNull()) return {};
    QPixmap pixmap = QPixmap::fromImage(std::move(picture));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QWidget* makePicture(QWidget& window, const Control& control) {
    auto* picture = new PictureBox(&window);
    picture->setScaledContents(true);
    const QPixmap pixmap = pictureFor(control.settings.picture, QSize(control.width, control.height));
    if (!pixmap.isNull()) picture->setPixmap(pixmap);
    return picture;
}

QWidget* make(QWidget& window, const Control& control, const Dispatcher& dispatch) {
    switch (control.kind) {
        case Kind::Label: return makeLabel(window, control);
        case Kind::Edit: return makeEdit(window, control);
        case Kind::Button: return makeButton(window, control, dispatch);
        case Kind::CloseButton: return makeCloseButton(window, control);
        case Kind::TextBox: return makeTextBox(window, control);
        case Kind::StringGrid: return makeStringGrid(window, control);
        case Kind::Picture: return makePicture(window, control);
    }
    throw std::logic_error("no maker for the kind of control " + control.name);
}

}  // namespace

bool IsWindowed(Kind kind) { return kind != Kind::Label && kind != Kind::Picture; }

QWidget* MakeControl(QWidget& window, const Control& control, const Dispatcher& dispatch) {
    QWidget* widget = make(window, control, dispatch);
    widget->setObjectName(ToQString(control.name));
    widget->setGeometry(control.left, control.top, control.width, control.height);
    ApplyOwnColors(widget, control);
    if (control.settings.font) widget->setFont(ResolveFont(*control.settings.font));
    // A label's text fits the width its row gives it.
    if (control.kind == Kind::Label) widget->setFont(FitToWidth(widget->font(), ToQString(control.text), control.width));
    // A label whose text can be selected takes the focus from a click, for
    // the keys that select and copy; the tab key passes it by.
    const bool selectable = control.kind == Kind::Label && control.settings.selectable;
    widget->setFocusPolicy(IsWindowed(control.kind) && control.tab != NoTab ? Qt::StrongFocus
                           : selectable                                     ? Qt::ClickFocus
                                                                            : Qt::NoFocus);
    return widget;
}

}  // namespace frame
