// SPDX-License-Identifier: GPL-3.0-or-later
#include "copytext.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace copytext {

// Builds clipboard text in two steps: GridText cuts the selected rectangle out of a grid, and
// TabLines joins its rows, writing each cell as it is, without quoting.
std::string TabLines(const std::vector<std::vector<std::string>>& rows) {
    std::string out;
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) out += '\t';
            out += row[c];
        }
        out += '\n';
    }
    return out;
}

std::string GridText(const std::vector<std::vector<std::string>>& cells,
                     const std::vector<std::vector<bool>>& selected) {
    // The bounds start inverted, so the first selected cell sets them; left stays SIZE_MAX only
    // when none is selected.
    std::size_t top = cells.size(), bottom = 0, left = SIZE_MAX, right = 0;
    for (std::size_t r = 0; r < selected.size(); ++r)
        for (std::size_t c = 0; c < selected[r].size(); ++c)
            if (selected[r][c]) {
                top = std::min(top, r);
                bottom = std::max(bottom, r);
                left = std::min(left, c);
                right = std::max(right, c);
            }
    const bool all = left == SIZE_MAX;
    std::vector<std::vector<std::string>> rows;
    bool any = false;
    for (std::size_t r = 0; r < cells.size(); ++r) {
        if (!all && (r < top || r > bottom)) continue;
        std::vector<std::string>& row = rows.emplace_back();
        for (std::size_t c = 0; c < cells[r].size(); ++c) {
            if (!all && (c < left || c > right)) continue;
            // Cells beyond the shape of `selected` count as unselected. With (0,1) and (2,0)
            // selected, rows 0 to 2 and columns 0 to 1 are kept, four of six cells blank.
            const bool copied = all || (r < selected.size() && c < selected[r].size() && selected[r][c]);
            row.push_back(copied ? cells[r][c] : std::string());
            any = any || !row.back().empty();
        }
    }
    // Blank cells alone would still yield tabs and newlines.
    return any ? TabLines(rows) : std::string();
}

}  // namespace copytext
