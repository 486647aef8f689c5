// The game object's display: graphics mode, window and full screen, vertical sync,
// focus and quit handling, and the pause picture.
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/screen.h"
#include "framework/sprite.h"
#include "framework/utilities.h"
#include "framework/widgets/profile.h"
#include "framework/window_helpers.h"
#include "platform/audio/audio.h"
#include "platform/core/errors.h"
#include "platform/graphics/graphics.h"
#include "platform/input/input.h"
#include "platform/services.h"
#include "platform/system/clock.h"

// Opens the display from the current settings, in full screen if asked and possible, otherwise in
// a window; if the window fails too, it throws. DebugInt is set along the way, so its last value
// tells how far the set-up got.
int TGame::GraphicsCreate() {
    DebugInt = 100;
    if (plat::CountGraphicsModes() < 1) {
        throw plat::RuntimeError(u"No 3D Hardware Found (could not count graphics modes.)");
    }
    // The OpenGL driver is the one this platform has.
    DebugInt = 10901;
    DebugInt = 10902;
    Driver = 1;
    DebugInt = 110;
    IniUpdate(0);
    // The desktop size is read once, before a mode is opened here, and kept for later calls.
    // SetWindowCoords and SetClientCoords depend on its height.
    if (FirstTime == 1) {
        DebugInt = 112;
        FirstTime = 0;
        DesktopRefreshRate = 60;
        ccGetDesktopSize(DesktopWidth, DesktopHeight);
    }
    if (FullScreen == 1) {
        bool opened = false;
        const int depths[] = {32, 24, 16};
        // The first depth that both exists and opens ends the search: if 32 is missing and 24
        // opens, Depth becomes 24 and 16 is not tried.
        for (int i = 0; i < 3 && !opened; ++i) {
            DebugInt = 114 + i;
            if (plat::GraphicsModeExists(ScreenWidth, ScreenHeight, depths[i], 0) &&
                plat::OpenGraphics(ScreenWidth, ScreenHeight, depths[i], Hertz,
                                   plat::GRAPHICS_BACKBUFFER)) {
                Depth = depths[i];
                opened = true;
            }
        }
        if (!opened) {
            DebugInt = 117;
            // Stays set after the fallback, so ToggleFullScreen refuses to go back to full screen.
            ForceWindowedMode = 1;
            FullScreen = 0;
        }
    }
    // A second test instead of an else: a failed full-screen attempt has just cleared FullScreen
    // and must open the window in this same call.
    if (FullScreen == 0) {
        DebugInt = 118;
        if (!plat::OpenGraphics(ScreenWidth, ScreenHeight, 0, DesktopRefreshRate,
                                plat::GRAPHICS_BACKBUFFER)) {
            DebugInt = 11801;
            throw plat::RuntimeError(u"Cannot create Windowed Mode at " +
                                     plat::FromUtf8(std::to_string(ScreenWidth)) + u"x" +
                                     plat::FromUtf8(std::to_string(ScreenHeight)) + u" " +
                                     plat::FromUtf8(std::to_string(DesktopRefreshRate)) + u"Hz");
        }
        Depth = 0;
        DebugInt = 119;
        WindowHandle = ccGetActiveWindowOSX();
        DebugInt = 130;
        // Centring moves the window, so it comes before the two calls that store its position. All
        // of them need the handle fetched above.
        ccCentreWindowHandle(WindowHandle);
        DebugInt = 131;
        SetWindowCoords();
        SetClientCoords();
        DebugInt = 132;
        ccEnableMinimize(WindowHandle);
    } else {
        DebugInt = 133;
        WindowHandle = 0;
    }
    DebugInt = 134;
    ccDisablePolledInput();
    DebugInt = 135;
    SetPriority();
    GameRefreshRate = -1;
    DebugInt = 136;
    DebugInt = 138;
    ccSetIcon(String(), WindowHandle);
    DebugInt = 139;
    return 0;
}

int TGame::GetActiveWindowSafe() {
    return 0;
}

int TGame::SetPriority() {
    if (FullScreen) {
        ccSetPriority(FullScreenProcess, FullScreenThread);
    } else {
        ccSetPriority(WindowedProcess, WindowedThread);
    }
    return 0;
}

// Switches the mode, reopens the display through GraphicsCreate and saves the choice.
// GraphicsCreate may fall back to a window, so the settings are written after it, with the mode
// really in use.
int TGame::ToggleFullScreen() {
    if (FullScreen == 1) {
        FullScreen = 0;
    } else {
        // Only the way into full screen is barred, and the return comes before anything has
        // changed.
        if (ForceWindowedMode == 1) return 0;
        FullScreen = 1;
        plat::HideMouse();
    }
    if (FullScreen == 0) {
        plat::EndGraphics();
        // The system's events are handled between closing the old display and opening the window.
        plat::Platform().input->PumpSystem();
    }
    Mouse->ClearButtons();
    GraphicsCreate();
    RestoreMouseCoords();
    IniUpdate(1);
    FixedRateLogic->Init();
    FixedRateLogic->HistoryClear();
    return 0;
}

int TGame::ToggleVSync() {
    VSync = VSync == 0 ? 1 : 0;
    IniUpdate(1);
    // Comes after VSync has its new value, so the flip setting can follow it.
    SetFlipSync();
    FixedRateLogic->Init();
    FixedRateLogic->HistoryClear();
    return 0;
}

// Any non-zero driver counts as 1. Returns 0 without touching the display when that driver is
// already set, 1 after reopening it.
int TGame::SetDriver(int driver) {
    if (driver == 0) {
        if (Driver == 0) return 0;
        Driver = 0;
    } else {
        if (Driver == 1) return 0;
        Driver = 1;
    }
    plat::EndGraphics();
    GraphicsCreate();
    // The system pointer is put back to the place the game's own pointer remembers from before the
    // display was reopened.
    plat::MoveMouse(Mouse->x, Mouse->y);
    IniUpdate(1);
    FixedRateLogic->Init();
    FixedRateLogic->HistoryClear();
    ccFlushAll();
    return 1;
}

int TGame::SetGP(int x, int y) {
    gpX = x;
    gpY = y;
    return 0;
}

// The record's class belongs to the widget layer, above this one: the call goes through
// its virtual table alone, and the undefined-behaviour sanitizer's type check of it,
// which would need that layer's type information in every program of this one, is
// left out here.
#if defined(__clang__)
__attribute__((no_sanitize("vptr")))
#endif
int TGame::SaveProfileOnGameScreen() {
    // This game keeps its player in the studio's record and leaves CurrentProfile
    // empty; a game that sets it gets its player saved when it quits from play.
    if (!CurrentProfile || !CurrentTScreen || CurrentTScreen->name != u"game") return 0;
    CurrentProfile->Save();
    return 1;
}

// Returns 1 to carry on and -1 to end the program. The user function can refuse the quit by
// returning non-zero; without one, the quit is accepted.
int TGame::GameTerminated() {
    if (TerminatedEvent == 0) return 1;
    // Cleared before the user function is asked, so a refused quit is not raised again on the next
    // call.
    TerminatedEvent = 0;
    if (TerminatedUserFunction && TerminatedUserFunction() != 0) return 1;
    InstantExit = 1;
    SaveProfileOnGameScreen();
    return -1;
}

// SuspendedEvent is the wanted state and Suspended the one acted on. The work of losing or
// regaining focus is done only when they differ, so it runs once per change. Returns -1 when the
// program must end, otherwise 1.
int TGame::CheckWindow() {
    if (GameTerminated() == -1) return -1;
    if (SuspendedEvent == 1 && Suspended == 0) {
        const bool pauses =
            PauseOnLossOfFocus == 1 || (PauseOnLossOfFullScreenFocus == 1 && FullScreen == 1);
        if (pauses && Paused == 0) {
            // Set before the call, which makes the later test of Paused fail, so Pause does not
            // run a second time. If the player had already paused, neither call is made.
            Paused = 1;
            Pause();
        }
        // Not paused: what a pause stops stops all the same, without the pause.
        if (Paused == 0) Pause();
        Suspended = 1;
        plat::ShowMouse();
        if (UserSuspendFunction) UserSuspendFunction();
    } else if (SuspendedEvent == 0 && Suspended == 1) {
        // A game that is still paused gets no music or speech back on regaining focus. Otherwise
        // each returns only if its remembered state says it was on.
        if (Paused == 0) {
            if (PausedMusicState == 1) MusicOn();
            if (PausedSpeechState == 1) SpeechOn();
            SetPriority();
        }
        FixedRateLogic->Init();
        Suspended = 0;
        plat::HideMouse();
        if (UserResumeFunction) UserResumeFunction();
        ccFlushAll();
    }
    // While paused or suspended, channels may be silent without having ended, so they must not be
    // marked as stopped then, and the music fades stand still.
    if (Suspended != 1 && Paused != 1) {
        // Only unlooped music can end by itself, so looped music is not marked here.
        if (Music == 1 && MusicLooped == 0 && !plat::ChannelPlaying(MusicChannel)) {
            MusicStopped = 1;
        }
        if (Speech == 1 && !plat::ChannelPlaying(SpeechChannel)) SpeechStopped = 1;
        MusicFadeInManage();
        MusicFadeOutManage();
    }
    // Gives up a millisecond per call, so a game in the background does not keep the processor
    // busy.
    if (Suspended == 1) plat::Delay(1);
    return 1;
}

int TGame::SpritePausedCreate(const std::shared_ptr<TGameImage>& image) {
    SpritePaused = TSprite::Create(image, 0, 0);
    SpritePaused->Centre();
    return 0;
}

// Also covers lost focus without a pause. Without a picture nothing is drawn, not even the
// dimming.
int TGame::ShowPaused() {
    if ((Paused == 1 || Suspended == 1) && SpritePaused) {
        plat::SetBlend(plat::ALPHABLEND);
        if (DimWhenPaused == 1) {
            plat::SetColor(0, 0, 0);
            // Black at half alpha halves what is already on the screen: a brightness of 200
            // becomes 100.
            plat::SetAlpha(0.5f);
            plat::DrawRect(0, 0, static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight));
        }
        // Undoes the black and the half alpha of the dimming, which would otherwise carry over to
        // the picture.
        plat::SetColor(255, 255, 255);
        plat::SetAlpha(1.0f);
        SpritePaused->Draw();
    }
    return 0;
}
