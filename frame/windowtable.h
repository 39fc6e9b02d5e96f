// SPDX-License-Identifier: GPL-3.0-or-later
// A main window described as data: its properties and one row per control,
// in creation order, as the program's window table gives them.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "copytext.h"

namespace frame {

class Form;

// A click or creation handler: a method of the program's window class.
using Handler = std::function<void(Form&)>;

// Binds a method of the window class F as a handler.
template <class F>
Handler on(void (F::*method)()) {
    return [method](Form& form) { (static_cast<F&>(form).*method)(); };
}

enum class Kind { Label, Edit, Button, CloseButton, TextBox, StringGrid, Picture };

inline constexpr int NoTab = -1;

// Colours as 0xRRGGBB.
using Rgb = std::uint32_t;
inline constexpr Rgb Red = 0xFF0000;
inline constexpr Rgb Blue = 0x0000FF;
inline constexpr Rgb Yellow = 0xFFFF00;

struct Font {
    std::string face = "MS Sans Serif";
    int pixelHeight = 11;  // character height without internal leading
    bool bold = false;
};

struct GridLayout {
    std::vector<int> columnWidths;  // one per column
    std::vector<int> rowHeights;    // one per row
    int fixedColumns = 1;
    int fixedRows = 1;
    Rgb fixedColor = Yellow;
};

// A picture's data decoded and stretched to `size` pixels; a null image
// where the data cannot be read. DecodeJpegPicture (jpeg.h) reads JPEG
// data; only a program whose window table names it links its library
// framejpeg, and with it libjpeg.
using PictureDecoder = QImage (*)(std::span<const unsigned char> data, QSize size);

// What a picture control shows: its data, and the decoder that makes the
// image of it. Without a decoder the box stays empty.
struct Picture {
    std::span<const unsigned char> data;
    PictureDecoder decode = nullptr;
};

// Everything of a control row beyond name, kind, place, tab order and text.
struct Settings {
    std::optional<Font> font;
    std::optional<Rgb> color;       // text colour
    std::optional<Rgb> background;  // own background colour
    bool readOnly = false;
    // A label that shows a result: its text can be selected and copied
    // (edit fields, read-only ones too, always can).
    bool selectable = false;
    std::vector<std::string> lines;         // text box: its initial lines
    GridLayout grid;                        // string grid
    Picture picture;                        // picture: its image, stretched to the box
    // What a screen reader calls a control that has no label beside it.
    std::string description;
};

struct Control {
    std::string name;
    Kind kind;
    int left, top, width, height;
    int tab = NoTab;
    std::string text;
    Settings settings = {};
    Handler onClick = {};
};

struct Window {
    std::string name;
    std::string className;  // also the window's role for the window manager
    std::string caption;
    int left, top, width, height;  // outer size, frame and title bar included
    std::vector<Control> controls;
    Handler onCreate = {};
    // How what the handlers drew is copied as text (Ctrl+C, or "Kopieren" in
    // the window's context menu); none: the window offers no copy of it.
    copytext::CopyFormat copyFormat = nullptr;
};

// The common window frame: 4-px borders and a 19-px title bar.
inline constexpr int FrameWidth = 8;
inline constexpr int FrameHeight = 27;

}  // namespace frame
