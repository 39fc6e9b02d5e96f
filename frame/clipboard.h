// SPDX-License-Identifier: GPL-3.0-or-later
// Copying to the clipboard, and the context menu that offers it.
#pragma once

#include <QPoint>
#include <QString>
#include <functional>

class QWidget;

namespace frame {

// Puts the text on the clipboard, and into the primary selection where the
// platform has one (X11). An empty text copies nothing.
void CopyToClipboard(const QString& text);

// Opens, at a global position and without waiting for it, the context menu
// of a control that copies: one entry "Kopieren", disabled when text()
// gives nothing, copying what text() gives when chosen. A menu opened from
// the keys starts on its entry, so that Return chooses it.
void OpenCopyMenu(QWidget* owner, const QPoint& globalPosition, bool fromKeys, const std::function<QString()>& text);

}  // namespace frame
