// What the input layer needs to know about the display (platform-internal).
//
// The window -> logical mapping itself is in viewport.h and is kept up to date by
// the display on every opening, resize and full-screen switch.
#pragma once

#include <cstdint>

namespace plat {

// True while a display (window or full screen) is open.
bool DisplayIsOpen();
// True while the open display is full screen.
bool DisplayIsFullScreen();
// The SDL window id of the open display, 0 when there is none (null back end).
std::uint32_t DisplayWindowId();
// The real desktop size in pixels (the window-system queries of graphics.h report
// the logical screen instead).
void DisplayDesktopSize(int& width, int& height);
// Re-reads the window's size and letterboxing; call on a window size change.
void DisplayRefreshMapping();

}  // namespace plat
