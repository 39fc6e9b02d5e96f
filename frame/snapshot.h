// SPDX-License-Identifier: GPL-3.0-or-later
// What a click may change in its window, kept so that a cancelled click can
// put the window back as it was before it.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QTableWidgetItem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "controls.h"
#include "surface.h"

namespace frame {

// Taken as a click starts: the texts of the edit fields, the captions of the
// labels, the cells of the grids, and (through the surface's Keep) the drawn
// texts. Restore() puts back each that differs; the surface forgets its
// copy when the snapshot ends.
//     edit "1000", caption "Stand: leer", drawn "10,200:alt"
//     the click writes "2000", "Stand: läuft", draws "10,200:neu", is cancelled
//     Restore()  ->  "1000", "Stand: leer", "10,200:alt"
class WindowSnapshot {
public:
    WindowSnapshot(const std::map<std::string, QWidget*, std::less<>>& controls, WindowSurface& surface);
    ~WindowSnapshot();
    WindowSnapshot(const WindowSnapshot&) = delete;
    WindowSnapshot& operator=(const WindowSnapshot&) = delete;

    void Restore() const;

private:
    WindowSurface& surface_;
    std::vector<std::pair<QLineEdit*, QString>> edits_;
    std::vector<std::pair<QLabel*, QString>> labels_;
    std::vector<std::pair<QTableWidgetItem*, QString>> cells_;
};

}  // namespace frame
