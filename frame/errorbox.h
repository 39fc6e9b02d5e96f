// SPDX-License-Identifier: GPL-3.0-or-later
// The report of a failed handler.
#pragma once

#include <QString>
#include <string_view>

class QWidget;

namespace frame {

// The message as the box shows it: a full stop is appended unless the
// message is empty or ends in a character whose code is at most that of ".".
QString ErrorText(std::string_view message);

// The modal error box: stop icon, the program's name as caption, one "OK".
void ErrorBox(QWidget* parent, const QString& text);

}  // namespace frame
