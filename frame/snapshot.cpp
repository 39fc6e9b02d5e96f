// SPDX-License-Identifier: GPL-3.0-or-later
#include "snapshot.h"

namespace frame {

WindowSnapshot::WindowSnapshot(const std::map<std::string, QWidget*, std::less<>>& controls, WindowSurface& surface)
    : surface_(surface) {
    surface_.Keep();
    for (const auto& [name, widget] : controls) {
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            edits_.emplace_back(edit, edit->text());
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            labels_.emplace_back(label, label->text());
        } else if (auto* grid = qobject_cast<StringGrid*>(widget)) {
            for (int r = 0; r < grid->rowCount(); ++r)
                for (int c = 0; c < grid->columnCount(); ++c)
                    if (QTableWidgetItem* item = grid->item(r, c)) cells_.emplace_back(item, item->text());
        }
    }
}

WindowSnapshot::~WindowSnapshot() { surface_.Forget(); }

void WindowSnapshot::Restore() const {
    for (const auto& [edit, text] : edits_)
        if (edit->text() != text) edit->setText(text);
    for (const auto& [label, text] : labels_)
        if (label->text() != text) label->setText(text);
    for (const auto& [item, text] : cells_)
        if (item->text() != text) item->setText(text);
    surface_.Restore();
}

}  // namespace frame
