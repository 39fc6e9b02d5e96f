// SPDX-License-Identifier: GPL-3.0-or-later
// The program's window icon, built into the program as pixels.
#pragma once

#include <cstdint>
#include <span>

namespace frame {

// One square rendering of the icon: size × size words 0xAARRGGBB (straight
// alpha), row by row, as the window system takes them.
struct IconImage {
    int size;
    const std::uint32_t* pixels;
};

// The renderings of the program's icon, set before main() by the source that
// the program's icon library generates (packaging/icon_pixels.cpp); empty in
// an executable without one.
inline std::span<const IconImage> builtInIconImages;

}  // namespace frame
