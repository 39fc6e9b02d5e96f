// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "clipboard.h"
#include "copytext.h"

namespace frame {
namespace {

// Ctrl+C is offered to the window's copy shortcut first; a control that
// copies its own selection claims it, and gets it as a key press.
bool claimCopy(QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
        return false;
    event->accept();
    return true;
}

}  // namespace

QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string FromQString(const QString& text) { return text.toStdString(); }

void PushButton::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        if (!event->isAutoRepeat()) animateClick();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

SelectableLabel::SelectableLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

bool SelectableLabel::event(QEvent* event) { return claimCopy(event) || QLabel::event(event); }

void PictureBox::paintEvent(QPaintEvent* event) {
    const QPixmap shown = pixmap();
    const QRect box = contentsRect();
    const qreal ratio = devicePixelRatio();
    // QLabel draws such a pixmap as it is; any other it stretches, or greys, first.
    if (shown.isNull() || !hasScaledContents() || !isEnabled() || shown.devicePixelRatio() != ratio ||
        shown.size() != box.size() * ratio) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    for (const QRect& part : event->region()) {
        painter.setClipRect(part);
        style()->drawItemPixmap(&painter, box, Qt::AlignCenter, shown);
    }
}

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    document()->setDocumentMargin(2);  // a thin margin, as single-line fields have
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

StringGrid::StringGrid(int columns, int rows, QWidget* parent) : QTableWidget(parent) {
    // Hidden before the cells exist: a visible header measures its sections'
    // captions, in a bold face the grid never shows, for every change of size.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setRowCount(rows);
    setColumnCount(columns);
    // Hidden headers would still be announced by screen readers as "1", "2", ...
    setHorizontalHeaderLabels(QStringList(columns, QString()));
    setVerticalHeaderLabels(QStringList(rows, QString()));
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setTabKeyNavigation(false);
    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setFocusPolicy(Qt::StrongFocus);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(r, c, item);
        }
}

QString StringGrid::CopyText() const {
    std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(rowCount()));
    std::vector<std::vector<bool>> selected(cells.size());
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            const QTableWidgetItem* cell = item(r, c);
            cells[static_cast<std::size_t>(r)].push_back(cell ? FromQString(cell->text()) : std::string());
            selected[static_cast<std::size_t>(r)].push_back(cell && cell->isSelected());
        }
    return ToQString(copytext::GridText(cells, selected));
}

// Ctrl+C is the grid's own while it has the focus, not the window's.
bool StringGrid::event(QEvent* event) { return claimCopy(event) || QTableWidget::event(event); }

void StringGrid::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        CopyToClipboard(CopyText());
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void StringGrid::contextMenuEvent(QContextMenuEvent* event) {
    OpenCopyMenu(this, event->globalPos(), event->reason() == QContextMenuEvent::Keyboard, [this] { return CopyText(); });
    event->accept();
}

std::string Edit::text() const { return FromQString(widget_->text()); }

void Edit::setText(std::string_view text) const {
    widget_->setText(ToQString(text));
    widget_->setCursorPosition(0);
}

std::string Label::caption() const { return FromQString(widget_->text()); }

// Labels size themselves to their caption, from the top-left corner.
void Label::setCaption(std::string_view caption) const {
    const QString text = ToQString(caption);
    widget_->setText(text);
    const QFontMetrics metrics(widget_->font());
    widget_->resize(std::max(metrics.horizontalAdvance(text), 1), widget_->height());
}

std::string Grid::cell(int row, int column) const { return FromQString(widget_->item(row, column)->text()); }

void Grid::setCell(int row, int column, std::string_view text) const {
    widget_->item(row, column)->setText(ToQString(text));
}

}  // namespace frame
