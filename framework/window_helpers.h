// Window-system queries in the desktop coordinates the framework expects: origins
// counted from the bottom of the main screen.
#pragma once

#include <memory>

#include "framework/vectors.h"
#include "platform/core/string.h"

// The window's frame origin, y counted from the bottom; (0, 0) for no window.
TPoint ccGetWindowOriginOSX(int window);
// Turns the bottom edge y of the window's content into its top edge counted from the
// top of a screen of the given height.
int ccFixMacWindowY(int y, int desktopHeight);

// The application's key window; 0 when it has none (full screen).
int ccGetActiveWindowOSX();
// The desktop size; returns 1.
int ccGetDesktopSize(int& width, int& height);
// 1 when the display lists a mode with exactly these four values.
int ccFindScreenRes(int width, int height, int depth, int hertz);
int ccDirectXVersionIsValid();

// Records mirroring other systems' structures, all zero (dwLength 32).
struct TMemoryStatus {
    int dwLength = 32;
    int dwMemoryLoad = 0;
    int dwTotalPhys = 0;
    int dwAvailPhys = 0;
    int dwTotalPageFile = 0;
    int dwAvailPageFile = 0;
    int dwTotalVirtual = 0;
    int dwAvailVirtual = 0;
};

struct TWindowInfo {
    int cbSize = 0;
    int wl = 0, wt = 0, wr = 0, wb = 0;
    int cl = 0, ct = 0, cr = 0, cb = 0;
    int dwStyle = 0, dwExStyle = 0;
    int dwWindowStatus = 0;
    int cxWindowBorders = 0, cyWindowBorders = 0;
    short atomWindowType = 0;
    short wCreatorVersion = 0;
};

// Services of other systems: nothing to do here.
int ccCentreWindow();
int ccCentreWindowHandle(int window);
int ccCreateMutex(const String& name);
int ccMinimiseWindow(int window);
int ccSetIcon(const String& applicationPath, int window);
int ccSetPriority(int process, int thread);
int ccSetWallpaper();
int ccGetVideoMemory();
int ccWindowActive();
std::shared_ptr<TPoint> ccWindowPosition();
std::shared_ptr<TPoint> ccWindowPositionHandle();
std::shared_ptr<TWindowInfo> ccGetWindowInfo();
std::shared_ptr<TWindowInfo> ccGetWindowInfoHandle();
std::shared_ptr<TMemoryStatus> ccGetMemoryStatus();
