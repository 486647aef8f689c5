#include "framework/window_helpers.h"

#include "framework/globals.h"

TPoint ccGetWindowOriginOSX(int window) {
    TPoint p;
    (void)window;  // the window-origin query joins with the display service
    return p;
}

int ccFixMacWindowY(int y, int desktopHeight) {
    return desktopHeight - (y + ScreenHeight);
}
