// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipboard.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace frame {

void CopyToClipboard(const QString& text) {
    if (text.isEmpty()) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    if (clipboard->supportsSelection()) clipboard->setText(text, QClipboard::Selection);
}

void OpenCopyMenu(QWidget* owner, const QPoint& globalPosition, bool fromKeys, const std::function<QString()>& text) {
    auto* menu = new QMenu(owner);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(QStringLiteral("Kopieren"));
    copy->setEnabled(!text().isEmpty());
    QObject::connect(copy, &QAction::triggered, menu, [text] { CopyToClipboard(text()); });
    menu->popup(globalPosition);
    if (fromKeys && copy->isEnabled()) menu->setActiveAction(copy);
}

}  // namespace frame
