// SPDX-License-Identifier: GPL-3.0-or-later
// What a window copies to the clipboard, as plain text, without Qt: the texts
// its handlers drew, and cells of a grid.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace copytext {

// A text a handler drew on the window surface: its top-left corner and the
// text, in UTF-8.
struct TextAt {
    int x = 0, y = 0;
    std::string text;
};

// A window's way of writing what its handlers drew as text: it gets every
// text drawn since the last refresh, in drawing order (also those a later
// text covers; a text drawn again at its place once, where it was drawn
// last), and gives the text to copy, lines ending in "\n"; an empty text
// copies nothing.
using CopyFormat = std::string (*)(std::span<const TextAt> drawn);

// Rows of cells as spreadsheets paste them: cells separated by tabs, each
// row a line ending in "\n".
std::string TabLines(const std::vector<std::vector<std::string>>& rows);

// The cells of a grid to copy: those in the smallest rectangle around the
// selected ones, a cell in it that is not selected copied empty; all cells
// when none is selected. Empty when every cell copied is empty.
// `cells[row][column]`, `selected` of the same shape.
std::string GridText(const std::vector<std::vector<std::string>>& cells,
                     const std::vector<std::vector<bool>>& selected);

}  // namespace copytext
