// Window-system queries in the desktop coordinates the framework expects: origins
// counted from the bottom of the main screen.
#pragma once

#include "framework/vectors.h"

// The window's frame origin, y counted from the bottom; (0, 0) for no window.
TPoint ccGetWindowOriginOSX(int window);
// Turns the bottom edge y of the window's content into its top edge counted from the
// top of a screen of the given height.
int ccFixMacWindowY(int y, int desktopHeight);
