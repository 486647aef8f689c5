// Window-system queries in the desktop coordinates the framework expects: origins
// counted from the bottom of the main screen.
#pragma once

#include <cstdint>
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

// The extended system version record; the service-pack text fills the 128 bytes from
// szCSDVersion to pad15.
struct TOSVersionInfoEx {
    std::int32_t dwOSVersionInfoSize = 0;
    std::int32_t dwVerMajor = 0, dwVerMinor = 0;
    std::int32_t dwBuildNumber = 0;
    std::int32_t dwPlatformId = 0;
    std::int32_t szCSDVersion = 0;
    std::int64_t pad0 = 0, pad1 = 0, pad2 = 0, pad3 = 0, pad4 = 0, pad5 = 0, pad6 = 0, pad7 = 0,
                 pad8 = 0, pad9 = 0, pad10 = 0, pad11 = 0, pad12 = 0, pad13 = 0, pad14 = 0;
    std::int32_t pad15 = 0;
    std::int16_t wServicePackMajor = 0, wServicePackMinor = 0;
    std::int16_t wSuiteMask = 0;
    std::uint8_t wProductType = 0;
    std::uint8_t wReserved = 0;
};

// A user account entry of the password database.
struct TPasswdEntry {
    const char* pw_name = nullptr;
    const char* pw_passwd = nullptr;
    std::int32_t pw_uid = 0;
    std::int32_t pw_gid = 0;
    const char* pw_gecos = nullptr;
    const char* pw_dir = nullptr;
    const char* pw_shell = nullptr;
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
