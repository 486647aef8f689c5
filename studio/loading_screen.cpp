/*
 * Shows a picture, a progress bar and an optional text while loading code runs. SpecialLoad reads
 * the pictures and SetSteps passes the step count to the bar; the loading code then calls MoveBar
 * after a piece of work to advance, draw and flip. Finished mirrors the bar's own state and hides
 * the text once it is set. Kill releases the bar, so the methods that use it check for null.
 */
#include "studio/loading_screen.h"

#include "framework/drawing.h"
#include "framework/errors.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/pointer.h"
#include "platform/graphics/graphics.h"

std::shared_ptr<QMLoadingScreen> LoadingScreen;

QMLoadingScreen::QMLoadingScreen() : LoadingBar(std::make_shared<TLoadingBar>()) {}

int QMLoadingScreen::SpecialLoad(const String& background, const String& bar, const String& text) {
    name = u"loading";
    if (!background.empty()) ImageLoad(background, 0, 1);
    if (!bar.empty()) {
        // "bar.png" splits into "bar" and "png", which gives "barempty.png" and "barfinal.png".
        // Those two may be absent; the fill picture is loaded without that check.
        const size_t dot = bar.rfind(u'.');
        const String stem = dot == String::npos ? bar : bar.substr(0, dot);
        const String ext = dot == String::npos ? String() : bar.substr(dot + 1);
        auto optional = [&](const String& file) -> plat::ImagePtr {
            return ccFileExists(file) ? ccLoadBitmap(file, -1) : nullptr;
        };
        const plat::ImagePtr empty = optional(Game->ImagePath + stem + u"empty." + ext);
        const plat::ImagePtr final = optional(Game->ImagePath + stem + u"final." + ext);
        const plat::ImagePtr fill = ccLoadBitmap(Game->ImagePath + bar, -1);
        if (!LoadingBar) LoadingBar = std::make_shared<TLoadingBar>();
        LoadingBar->Init(fill, empty, final);
    }
    if (!text.empty()) {
        LoadingTextImage = ccLoadBitmap(Game->ImagePath + text, -1);
        // The handle moves to the middle of the picture because LoadingX and LoadingY hold the
        // screen's centre.
        plat::SetImageHandle(LoadingTextImage,
                             static_cast<float>(plat::ImageWidth(LoadingTextImage) / 2),
                             static_cast<float>(plat::ImageHeight(LoadingTextImage) / 2));
    }
    LoadingX = ScreenWidth / 2;
    LoadingY = ScreenHeight / 2;
    Finished = 0;
    Game->MusicNone();
    return 0;
}

int QMLoadingScreen::SetSteps(int n) {
    if (LoadingBar) LoadingBar->SetSteps(n);
    return 0;
}

int QMLoadingScreen::Draw() {
    TScreen::Draw();
    if (LoadingBar) LoadingBar->Draw();
    plat::SetBlend(plat::ALPHABLEND);
    if (!Finished) DrawLoading(0);
    if (CustomDrawFunction) CustomDrawFunction();
    return 0;
}

// Mode 0 adds the text to a frame that Draw is composing. Another mode makes a frame of its own,
// with clear, pointer and flip; there the text appears only for mode 1 with Game->Music at 1.
int QMLoadingScreen::DrawLoading(int mode) {
    if (mode) plat::Cls();
    if (mode == 0 || (mode == 1 && Game->Music == 1)) {
        const plat::ImagePtr& picture =
            (LoadingTextImage2 && DrawLoadingTextImage2) ? LoadingTextImage2 : LoadingTextImage;
        if (picture) {
            plat::DrawImage(picture, static_cast<float>(LoadingX), static_cast<float>(LoadingY), 0);
        }
    }
    if (mode) {
        if (!Game->FadeMouse) Game->Mouse->Draw();
        plat::Flip(1);
    }
    return 0;
}

int QMLoadingScreen::Progress() {
    if (!LoadingBar) return 0;
    LoadingBar->Progress();
    // Copied before Draw runs in MoveBar, so the frame that shows the completed bar no longer has
    // the text.
    Finished = LoadingBar->Finished;
    if (Finished) {
        ccFlushAll();
        Game->Mouse->UpdateCoords();
    }
    return 0;
}

int QMLoadingScreen::MoveBar() {
    Progress();
    Draw();
    ccFlip();
    return 0;
}

int QMLoadingScreen::Logic() {
    Game->GameFade->Init(static_cast<float>(FADE_SPEED), 1, nullptr, 1, 0, nullptr);
    Game->DestinationTScreen = Destination;
    return 0;
}

int QMLoadingScreen::Kill() {
    TScreen::Kill();
    LoadingBar.reset();
    LoadingTextImage2.reset();
    // The owner's hook runs last, when the bar and second text picture have already been released.
    if (CustomKillFunction) CustomKillFunction();
    return 0;
}
