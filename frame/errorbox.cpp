// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorbox.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "controls.h"

namespace frame {

QString ErrorText(std::string_view message) {
    QString text = ToQString(message);
    if (!text.isEmpty()) {
        // Compare the last code point, not the last UTF-16 unit.
        const uint last = text.at(text.size() - 1).isLowSurrogate() && text.size() > 1
                              ? QChar::surrogateToUcs4(text.at(text.size() - 2), text.at(text.size() - 1))
                              : text.at(text.size() - 1).unicode();
        if (last > u'.') text += u'.';
    }
    return text;
}

void ErrorBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace frame
