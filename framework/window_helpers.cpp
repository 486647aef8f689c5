#include "framework/window_helpers.h"

#include "framework/globals.h"
#include "platform/graphics/graphics.h"

TPoint ccGetWindowOriginOSX(int window) {
    TPoint p;
    if (window == 0) return p;
    plat::WindowOrigin(window, p.X, p.Y);
    return p;
}

int ccFixMacWindowY(int y, int desktopHeight) {
    return desktopHeight - (y + ScreenHeight);
}
