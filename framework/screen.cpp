/*
 * Carries a screen from loading to its end and draws each frame around it. PreStart leads through
 * Load and Start to CoreStart, which registers the screen in the shared Game object.
 * TGame::ScreenChange waits for a finished fade-out, kills the old screen and then starts the
 * destination. TGame::ScreenDraw layers screen, pointer, fade and pause notice in an order that
 * depends on the fade.
 */
#include "framework/screen.h"

#include "framework/errors.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/game_image.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/probes.h"
#include "framework/sprite.h"
#include "platform/graphics/graphics.h"

int FADE_SPEED = 500;

TScreen::TScreen() = default;
TScreen::~TScreen() = default;

int TScreen::ImageLoad(const String& picture, int flags, int createFrames) {
    (void)createFrames;  // frames are prepared at their first draw
    Image = ccLoadBitmap(Game->ImagePath + picture, flags);
    plat::SetImageHandle(Image, 0, 0);
    return 0;
}

int TScreen::HeaderLoad(const String& picture, float x, float y, int createFrames) {
    (void)createFrames;  // frames are prepared at their first draw
    Header = TSprite::Create(TGameImage::Create(Game->ImagePath + picture + Ext, -1, 1), x, y);
    return 0;
}

int TScreen::PreStart() {
    // StopInit lets a screen come back with the content it already holds; StopKill is its partner,
    // as it keeps ScreenChange from killing that content on the way out.
    if (StopInit == 0) {
        Load();
        Start();
    } else {
        CoreStart();
    }
    return 0;
}

int TScreen::ResetStops() {
    StopKill = 0;
    StopInit = 0;
    return 0;
}

int TScreen::Load() {
    return 0;
}

int TScreen::Start() {
    Game->Mouse->On();
    Game->IgnoreEscapeKey = 0;
    CoreStart();
    return 0;
}

int TScreen::CoreStart() {
    Game->CurrentTScreen = shared_from_this();
    if (Menu) Menu->ManageNoSound(0, 0);
    ccFlushAll();
    Game->Mouse->ClearButtons();
    Game->FixedRateLogic->Init();
    return 0;
}

int TScreen::PostFadeIn() {
    return 0;
}

int TScreen::PostFadeOut() {
    return 0;
}

int TScreen::Kill() {
    Image.reset();
    Header.reset();
    if (Menu) {
        // Called explicitly, since the reset below only drops this screen's reference to the menu.
        Menu->Kill();
        Menu.reset();
    }
    return 0;
}

int TScreen::Logic() {
    if (Menu) Menu->Manage(0, 0);
    return 0;
}

int TScreen::Draw() {
    if (Image) {
        // Set on each draw because DrawHeader leaves alpha blending switched on.
        plat::SetBlend(plat::SOLIDBLEND);
        plat::DrawImage(Image, 0, 0, 0);
    } else {
        plat::Cls();
    }
    DrawHeader();
    if (Menu) Menu->Draw(0, 0);
    return 0;
}

int TScreen::DrawHeader() {
    if (!Header) return 0;
    plat::SetBlend(plat::ALPHABLEND);
    Header->Draw();
    return 0;
}

int TScreen::SetEscDestination() {
    Game->DestinationTScreen = Game->ExitScreen;
    return 0;
}

int TScreen::SpecificKeys() {
    return 0;
}

// --- The game object's screen change and frame drawing.

int TGame::ScreenChange() {
    const int done = GameFade->GetDone();
    // Only the end of a fade-out counts; a finished fade-in leaves the current screen alone.
    if (!done || GameFade->Out != 1) return 0;
    if (CurrentTScreen->StopKill == 0) CurrentTScreen->Kill();
    if (!DestinationTScreen) {
        ccRunTimeError(
            u"Screen '" + CurrentTScreen->name + u"' does not have a destination screen set!", 1);
        return 0;
    }
    // Must be recorded before PreStart, because CoreStart overwrites CurrentTScreen with the new
    // screen.
    LastTScreen = CurrentTScreen;
    if (DestinationTScreen == ExitScreen) {
        InstantExit = 1;
        CurrentTScreen = ExitScreen;
    } else {
        // Held here: the new screen's start replaces the current screen.
        const std::shared_ptr<TScreen> next = DestinationTScreen;
        next->PreStart();
    }
    ccFlushAll();
    return 0;
}

int TGame::ScreenDraw() {
    DrawTime->Start();
    // The flag skips a single frame, including DebugPrint and PostDraw. The stopwatch started
    // above needs no Calc, as the next Start overwrites it.
    if (NoDraw) {
        NoDraw = 0;
        return 0;
    }
    CurrentTScreen->Draw();
    // Outside a fade the pause notice lies under the fade layer and during one it lies on top.
    // FadeMouse likewise decides whether the pointer is drawn beneath the fade or above it.
    if (!Fading()) ShowPaused();
    if (FadeMouse) Mouse->Draw();
    GameFade->Draw();
    if (Fading()) ShowPaused();
    if (FadeMouse == 0) Mouse->Draw();
    DrawTime->Calc();
    DebugPrint();
    PostDraw();
    return 0;
}

int TGame::Fading() {
    return GameFade->Active;
}
