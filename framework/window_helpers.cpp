/*
 * Answers window, desktop and display-mode questions through the platform layer and converts
 * between bottom-based and top-based y. The calls from ccCentreWindow on do nothing and return
 * fixed results, so these say nothing about the real system.
 */
#include "framework/window_helpers.h"

#include "framework/globals.h"
#include "framework/utilities.h"
#include "platform/graphics/graphics.h"

TPoint ccGetWindowOriginOSX(int window) {
    TPoint p;
    if (window == 0) return p;
    plat::WindowOrigin(window, p.X, p.Y);
    return p;
}

int ccFixMacWindowY(int y, int desktopHeight) {
    // y + ScreenHeight is the content's top edge counted from below: y 100, height 600 and a
    // 900-high desktop give 900 - 700 = 200.
    return desktopHeight - (y + ScreenHeight);
}

int ccGetActiveWindowOSX() {
    return plat::ActiveWindow();
}

int ccGetDesktopSize(int& width, int& height) {
    plat::DesktopSize(width, height);
    return 1;
}

int ccFindScreenRes(int width, int height, int depth, int hertz) {
    const int count = plat::CountGraphicsModes();
    for (int i = 0; i < count; ++i) {
        int w = 0, h = 0, d = 0, r = 0;
        // A mode that cannot be read is skipped, and the search goes on with the next.
        if (!plat::GetGraphicsMode(i, w, h, d, r)) continue;
        if (w == width && h == height && d == depth && r == hertz) return 1;
    }
    return 0;
}

int ccDirectXVersionIsValid() {
    const String v = ccGetDirectXVersion();
    // Compared as whole strings: exactly these five fail, and every other version text passes.
    for (const char16_t* old : {u"1.0", u"2.0", u"3.0", u"5.0", u"6.0"}) {
        if (v == old) return 0;
    }
    return 1;
}

int ccCentreWindow() {
    return 0;
}
int ccCentreWindowHandle(int) {
    return 0;
}
int ccCreateMutex(const String&) {
    return 0;
}
int ccMinimiseWindow(int) {
    return 0;
}
int ccSetIcon(const String&, int) {
    return 0;
}
int ccSetPriority(int, int) {
    return 0;
}
int ccSetWallpaper() {
    return 0;
}
int ccGetVideoMemory() {
    return 0;
}
// 0 even while the window is active.
int ccWindowActive() {
    return 0;
}
// Null, unlike the record calls below, so a caller has to check before using it.
std::shared_ptr<TPoint> ccWindowPosition() {
    return nullptr;
}
std::shared_ptr<TPoint> ccWindowPositionHandle() {
    return nullptr;
}
// A fresh zeroed record on each call, owned by the caller.
std::shared_ptr<TWindowInfo> ccGetWindowInfo() {
    return std::make_shared<TWindowInfo>();
}
std::shared_ptr<TWindowInfo> ccGetWindowInfoHandle() {
    return std::make_shared<TWindowInfo>();
}
std::shared_ptr<TMemoryStatus> ccGetMemoryStatus() {
    return std::make_shared<TMemoryStatus>();
}
