// SPDX-License-Identifier: GPL-3.0-or-later
// The close button: a door glyph left of its caption; closes the window.
#pragma once

#include "controls.h"

namespace frame {

class CloseButton : public PushButton {
    Q_OBJECT
public:
    CloseButton(const QString& caption, QWidget* parent);
};

// The door glyph, drawn at the given pixel size.
QIcon DoorIcon(int size);

}  // namespace frame
