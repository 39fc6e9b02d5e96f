// SPDX-License-Identifier: GPL-3.0-or-later
// How the main window and its drawing surface present themselves to screen readers.
#pragma once

namespace frame {

// Installs, once, the accessibility interfaces of the frame's own widgets:
// the main window as a window, the surface as a text that reads out what is
// drawn on it, line by line.
void InstallAccessibility();

}  // namespace frame
