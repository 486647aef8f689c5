/*
 * Shows progress while a loader works, then hands over to the next screen. The order is
 * SpecialLoad, SetSteps and optionally SetClickHereButton, then TGame::MoveBar once per chunk of
 * work, and Logic when the work is done. The bar owns the count, and Finished is copied from it to
 * decide what Draw shows. Logic and its helper Leave start the fade and set the destination.
 */
#include "framework/loading_screen.h"

#include "framework/drawing.h"
#include "framework/errors.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/pointer.h"
#include "platform/graphics/graphics.h"
#include "platform/io/filesystem.h"

std::function<std::shared_ptr<TClickHereButton>()> TLoadingScreen::ButtonMaker;

int TLoadingScreen::SpecialLoad(const String& background, const String& bar, const String& text) {
    name = u"loading";
    ImageLoad(background, 0, 1);
    const String& folder = Game->ImagePath;
    if (!bar.empty()) {
        const String stem = folder + plat::StripExt(bar);
        const String extension = plat::ExtractExt(bar);
        // For a bar named "bar.png" this looks for "barempty.png" and "barfinal.png". A companion
        // that does not exist gives a null picture, which the bar accepts.
        auto companion = [&](const String& word) -> plat::ImagePtr {
            const String path = stem + word + u"." + extension;
            return ccFileExists(path) ? ccLoadBitmap(path, -1) : nullptr;
        };
        plat::ImagePtr empty = companion(u"empty");
        plat::ImagePtr final = companion(u"final");
        // Init zeroes the step count and sets the width, so SetSteps has to follow this call.
        LoadingBar->Init(ccLoadBitmap(folder + bar, -1), empty, final);
    }
    LoadingTextImage = ccLoadBitmap(folder + text, -1);
    LoadingX = ScreenWidth / 2;
    LoadingY = ScreenHeight / 2;
    // Moves the handle to the middle, so LoadingX and LoadingY, the centre of the screen, are also
    // the centre of the picture.
    plat::MidHandleImage(LoadingTextImage);
    Finished = 0;
    Game->MusicNone();
    return 0;
}

int TLoadingScreen::SetSteps(int count) {
    if (LoadingBar) LoadingBar->SetSteps(count);
    return 0;
}

int TLoadingScreen::SetClickHereButton(const String& picture, const String& overPicture,
                                       const String& overSound, const String& clickSound, int top) {
    ClickHereButton = ButtonMaker ? ButtonMaker() : nullptr;
    if (!ClickHereButton) return 0;
    ClickHereButton->Load(picture, overPicture, overSound, clickSound, 0, 0, 1);
    ClickHereButton->CentreX(top);
    ClickHereButton->OKButton = 1;
    return 0;
}

int TLoadingScreen::Progress() {
    if (!LoadingBar) return 0;
    LoadingBar->Progress();
    Finished = LoadingBar->Finished;
    if (Finished == 1) {
        // Drops presses made during loading, so that they do not count as the click that leaves
        // the screen.
        ccFlushAll();
        Game->Mouse->UpdateCoords();
    }
    return 0;
}

int TLoadingScreen::Draw() {
    TScreen::Draw();
    // Without a button the bar stays up even when finished. With one, the finished screen keeps
    // the bar only if it has a final picture, and the button is drawn after it.
    if (Finished == 0 || !ClickHereButton) {
        if (LoadingBar) LoadingBar->Draw();
        plat::SetBlend(plat::ALPHABLEND);
        if (Finished == 0) DrawLoading(0);
    } else {
        if (LoadingBar && LoadingBar->FinalImage) LoadingBar->Draw();
        ClickHereButton->Draw();
    }
    if (CustomDrawFunction) CustomDrawFunction();
    return 0;
}

int TLoadingScreen::DrawLoading(int mode) {
    if (mode != 0) plat::Cls();
    // Mode 1 shows the picture only while music is on; a mode such as 2 flips a cleared frame with
    // no picture.
    if (mode == 0 || (mode == 1 && Game->Music == 1)) {
        const plat::ImagePtr& picture =
            LoadingTextImage2 && DrawLoadingTextImage2 ? LoadingTextImage2 : LoadingTextImage;
        plat::DrawImage(picture, static_cast<float>(LoadingX), static_cast<float>(LoadingY), 0);
    }
    if (mode != 0) {
        if (!Game->FadeMouse) Game->Mouse->Draw();
        plat::Flip(1);
    }
    return 0;
}

int TLoadingScreen::Leave() {
    Game->GameFade->Init(static_cast<float>(FADE_SPEED), 1,
                         FadeMusic == 1 ? Game->MusicChannel : nullptr, 0, 0, nullptr);
    Game->DestinationTScreen = Destination;
    return 0;
}

// Finished is not tested here: without a button the very first call leaves, so this must not run
// before loading is done.
int TLoadingScreen::Logic() {
    if (!ClickHereButton) return Leave();
    const int clicked = Game->Mouse->GetMh(0);
    ClickHereButton->Manage();
    // A click anywhere is enough, not just one on the button. KeyHit comes last, so Escape is used
    // up only when neither click applied.
    const bool leave = ClickHereButton->Clicked || clicked || (EscapeCloses == 0 && KeyHit(27));
    if (!leave) return 0;
    // A click elsewhere or Escape still puts the button through its own click before the screen
    // leaves.
    if (!ClickHereButton->Clicked) ClickHereButton->SimulateClick();
    return Leave();
}

int TLoadingScreen::Start() {
    TScreen::Start();
    // Makes the framework pass over Escape, so that Logic can take it as a click.
    if (EscapeCloses == 0) Game->IgnoreEscapeKey = 1;
    return 0;
}

int TLoadingScreen::Kill() {
    TScreen::Kill();
    // From here on SetSteps, Progress and Draw skip the bar through their null checks, but
    // SpecialLoad with a bar name still needs one.
    LoadingBar.reset();
    LoadingTextImage2.reset();
    if (ClickHereButton) {
        ClickHereButton->Kill();
        ClickHereButton.reset();
    }
    if (CustomKillFunction) CustomKillFunction();
    return 0;
}

// One call is one step, so a loader should make as many calls as it gave to SetSteps.
int TGame::MoveBar() {
    if (!LoadingScreen) return 0;
    LoadingScreen->Progress();
    LoadingScreen->Draw();
    return ccFlip();
}
