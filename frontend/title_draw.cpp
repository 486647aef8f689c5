// The title's drawing: the three views, the painted scene, the welcome line, the
// overwrite question, the mode chooser and its tooltips.
#include <cmath>

#include "campaign/running_game.h"
#include "framework/bitmap_font.h"
#include "framework/globals.h"
#include "framework/widgets/menu.h"
#include "framework/widgets/studio_mouse.h"
#include "frontend/options_window.h"
#include "frontend/title_screen.h"
#include "platform/graphics/graphics.h"
#include "studio/game_text.h"
#include "studio/picture_slots.h"
#include "studio/profile.h"
#include "studio/studio_text.h"

namespace {

// The welcome sign's width when its picture is not there, and the room its line leaves
// at either end.
constexpr double kWelcomeSignWidth = 250;
// Taken off twice, once for each end: a 250 wide sign leaves 222 for the line.
constexpr double kWelcomeSignMargin = 14;

void DrawSlot(const QMImageRef& picture, float x, float y) {
    if (picture) picture->Draw(x, y);
}

// The scale is shared drawing state and goes back to 1, not to its earlier value, so a caller's
// own scale does not survive this call.
void DrawScaled(const QMImageRef& picture, float sx, float sy, float x, float y) {
    plat::SetScale(sx, sy);
    DrawSlot(picture, x, y);
    plat::SetScale(1, 1);
}

void DrawButton(const TButtonRef& button) {
    if (button) button->Draw();
}

// The tooltip delay: a single 300 ms phase that stays active at its end.
constexpr int kTooltipMs = 300;
// A share of the delay: 0.7 of 300 ms keeps the tooltip hidden for 210 ms and leaves 90 ms for its
// fade-in.
constexpr float kTooltipShowsAt = 0.7f;

}  // namespace

// A backdrop at rest, x exactly 0, is drawn as one composed picture when there is one; a sliding
// one is drawn layer by layer. Compose follows the two layers directly, before the caller puts
// clouds or anything else over them.
void TTitleScreen::SkyAndHills(float x) {
    const bool still = x == 0;
    if (still && backdrop_.Draw({LayerOf(imgs->titleSky), LayerOf(imgs->titleHills)})) return;
    DrawSlot(imgs->titleSky, x, 0);
    DrawSlot(imgs->titleHills, x, 0);
    if (still) backdrop_.Compose({LayerOf(imgs->titleSky), LayerOf(imgs->titleHills)});
}

int TTitleScreen::Draw() {
    plat::SetBlend(plat::ALPHABLEND);
    if (showEnterName) {
        SkyAndHills(0);
        DrawClouds();
        if (EnterName) EnterName->Draw();
        if (PlayerManager) PlayerManager->Draw();
        return 0;
    }
    const float width = static_cast<float>(ScreenWidth);
    if (!showIntro) {
        DrawTitleScreen();
    } else {
        // The intro slides by xcounter. With a width of 1024, the second backdrop enters at 1024,
        // stands at 768 when xcounter is 256 and reaches 0 when it is 1024. Past that,
        // DrawTitleScreen follows it in from the right.
        if (xcounter < width) SkyAndHills(back1x);
        if (xcounter > 0) SkyAndHills(width - xcounter);
        if (xcounter <= width) {
            DrawClouds();
        } else {
            DrawTitleScreen();
        }
        if (xcounter < width) DrawSlot(imgs->introLogo1, 512 + back1x, introSignY);
        if (xcounter > 0) DrawSlot(imgs->introLogo2, 512 + 1024 - xcounter, introSignY2);
    }
    plat::SetAlpha(1);
    if (!showIntro) {
        const bool warpOpen = WarpZoneInput && WarpZoneInput->Active;
        if (WarpZoneInput) WarpZoneInput->Draw();
        if (!warpOpen) {
            // In the same order as the buttons below. Their heights are set anew from fallMenuY in
            // each such frame, so the buttons fall with the panel and a y set elsewhere does not
            // last: at fallMenuY 400, btnRelaxed is at 300 and btnClose at 515.
            const float offsets[] = {-100, -60, -20, 20, 60, 115};
            const TButtonRef buttons[] = {btnRelaxed,  btnNormal, btnExpert,
                                          btnFreemode, btnExtra,  btnClose};
            for (int i = 0; i < 6; ++i) {
                if (buttons[i]) buttons[i]->y = fallMenuY + offsets[i];
            }
            DrawWelcome();
            if (Menu) Menu->Draw(0, 0);
            DrawButton(btnChangePlayer);
            if (haveGameplaySaves) DrawButton(btnContinue);
            if (showAskNewGame) DrawAskNewGame();
            if (showAskGameType) DrawAskGameType();
        }
    }
    // Drawn after the menu so that it lies on top; the notice comes later still and covers both.
    OptionsWindow->Draw();
    if (NoticeDialog && !showIntro) NoticeDialog->Draw();
    return 0;
}

void TTitleScreen::DrawAskNewGame() {
    plat::SetColor(255, 255, 255);
    DrawScaled(imgs->backgroundPopup, 0.65f, 0.65f, 512, fallMenuY);
    DrawScaled(imgs->banner, 0.75f, 0.75f, 512, fallMenuY - 119);
    zqDrawBitmapText(GameString(u"New Game Header"), 512, 240, BitMapFont25b, 1, 0, 1, 0);
    DrawButton(btnYes);
    DrawButton(btnNo);
    // Set after the buttons are drawn, so that the dark colour reaches the question's text alone.
    plat::SetColor(55, 0, 0);
    zqDrawMultiLineTextBitmapFont(GameString(u"AskToStartNewGame"), 512, 382, BitMapFont20, 0, 1, 1,
                                  0, 0);
    plat::SetColor(255, 255, 255);
}

void TTitleScreen::DrawAskGameType() {
    plat::SetColor(255, 255, 255);
    DrawScaled(imgs->backgroundPopup, 0.65f, 0.77f, 512, fallMenuY + 22);
    DrawScaled(imgs->banner, 0.75f, 0.75f, 512, fallMenuY - 119);
    zqDrawBitmapText(GameString(u"Game Mode Header"), 512, fallMenuY - 144, BitMapFont25b, 1, 0, 1,
                     0);
    for (const TButtonRef& button :
         {btnRelaxed, btnNormal, btnExpert, btnFreemode, btnExtra, btnClose})
        DrawButton(button);
    // A padlock picture goes on either side of each disabled button among these three; btnRelaxed
    // and btnNormal are not looked at.
    if (loadingGame == 0) {
        for (const TButtonRef& button : {btnExpert, btnFreemode, btnExtra}) {
            if (!button || !button->Disabled) continue;
            DrawSlot(imgs->padlock, 449, button->y + 12);
            DrawSlot(imgs->padlock2, 571, button->y + 12);
        }
    }
    DrawPopups();
}

int TTitleScreen::DrawTitleScreen() {
    // The whole scene's offset: at width 1024 it is 1024 when xcounter is 1024, 512 at 1536 and 0
    // at 2048, where the title rests.
    const float o = 2.0f * static_cast<float>(ScreenWidth) - xcounter;
    SkyAndHills(o);
    DrawClouds();
    DrawBird();
    if (LogoAnimation) {
        const float alpha = plat::GetAlpha();
        auto logos = [&](float first, float second) {
            plat::SetAlpha(first);
            DrawSlot(imgs->titleLogo, o + 255, 0);
            plat::SetAlpha(second);
            DrawSlot(imgs->titleLogo2, o + 255, 0);
        };
        // Phase 0 gives its ratio to the first logo and hides the second; after it the first holds
        // the frame's alpha and the second takes the ratio.
        if (!LogoAnimation->Finished) {
            const float elapsed = LogoAnimation->GetRatioInv();
            if (LogoAnimation->CurrentPhase == 0) {
                logos(elapsed, 0);
            } else {
                logos(alpha, elapsed);
            }
        } else {
            logos(alpha, alpha);
            if (LogoGlow) {
                // The glow pass draws both logos once more at half strength. The full value is put
                // back afterwards, or it would halve again with each frame.
                const float glow = LogoGlow->Glow;
                LogoGlow->Glow = glow / 2;
                LogoGlow->Process1_StartGlow();
                logos(alpha, alpha);
                LogoGlow->Process2_EndGlow();
                LogoGlow->Glow = glow;
            }
        }
        plat::SetAlpha(alpha);
    }
    DrawSlot(imgs->TitleScreen, 512 + o, 384);
    // Phase 0 adds nothing to the painted scene. Odd phases lay catCamera over it and later even
    // ones catClosed, shifted by o to stay in place while the scene slides.
    if (catAnimation && catAnimation->CurrentPhase != 0) {
        const int phase = catAnimation->CurrentPhase;
        DrawSlot(phase % 2 == 1 ? imgs->catCamera : imgs->catClosed, 408 + o, 550);
    }
    if (henAnimation && henAnimation->CurrentPhase != 0) {
        const int phase = henAnimation->CurrentPhase;
        DrawSlot(phase % 2 == 1 ? imgs->henCamera : imgs->henClosed, 897 + o, 616);
    }
    return 0;
}

int TTitleScreen::DrawWelcome() {
    if (!currentProfile) return 0;
    DrawSlot(imgs->welcomeBox, 130, 726);
    const String line = WelcomeLine();
    // A long name is drawn smaller, so that the line stays on its sign.
    TBitmapFont& font = plat::Deref(BitMapFont20);
    const QMImageRef& sign = imgs->welcomeBox;
    const double signWidth = sign && sign->image ? sign->image->w : kWelcomeSignWidth;
    const double room = signWidth - 2 * kWelcomeSignMargin;
    const double width = font.StringWidth(line);
    const double scale = font.ScaleFactor;
    double y = 697;
    if (width > room && width > 0) {
        const double k = room / width;
        y += (1 - k) * font.StringHeight(font.TestString) / 2;  // the same middle
        font.ScaleFactor = scale * k;
    }
    zqDrawBitmapText(line, 130, static_cast<float>(y), BitMapFont20, 1, 0, 1, 0);
    // The font is shared, so its scale is restored; otherwise other text would shrink too, and
    // this line's next measurement would start from the smaller size.
    font.ScaleFactor = scale;
    return 0;
}

String TTitleScreen::WelcomeLine() const {
    if (!currentProfile) return String();
    // A player with no saved game has not played here yet: being welcomed back would be odd.
    const char16_t* key = haveGameplaySaves ? u"Welcome Message" : u"Welcome New Message";
    // Nothing is put between the text and the name, so any space there has to come from the text
    // entry.
    return GameString(key) + currentProfile->Name + u"!";
}

int TTitleScreen::DrawPopups() {
    // Cleared on each pass and set again by DrawPopupMessage for the button under the mouse;
    // LogicPopup reads the result to run the delay.
    mouseAboveAButton = 0;
    if (loadingGame != 0) return 0;
    const std::pair<const TButtonRef*, const char16_t*> tips[] = {
        {&btnRelaxed, u"Relaxed Tooltip"},
        {&btnNormal, u"Normal Tooltip"},
        {&btnExpert, u"Expert Tooltip"},
        {&btnFreemode, u"Freemode Tooltip"},
        {&btnExtra, u"Extra Tooltip"}};
    for (const auto& [button, key] : tips) {
        if (zqCheckMouseOverButton(*button)) {
            DrawPopupMessage(*button, GameString(key));
            break;
        }
    }
    return 0;
}

int TTitleScreen::DrawPopupMessage(const TButtonRef& button, const String& text) {
    // The button's position serves as its identity: x 400 and y 300 give 400300. A button that is
    // still falling changes its number, which restarts the delay until the panel rests.
    mouseAboveAButton = static_cast<int>(button->x * 1000 + button->y);
    const float elapsed = popupCounter->GetRatioInv();
    if (mouseAboveAButton != mouseAbovePreviousButton || elapsed <= kTooltipShowsAt) return 0;
    // Maps the rest of the delay to 0 to 1: an elapsed share of 0.85 gives an alpha of 0.5.
    plat::SetAlpha((elapsed - kTooltipShowsAt) / (1 - kTooltipShowsAt));
    DrawSlot(imgs->spellBookTooltip, button->x + 250, button->y - 10);
    plat::SetScale(1, 1);
    plat::SetColor(55, 0, 0);
    zqDrawMultiLineTextBitmapFont(text, button->x + 250, button->y - 37, BitMapFont20, 0, 0, 1, 0,
                                  0);
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(1);
    return 0;
}

// The delay's other half: it works on the number the last drawing left, where 0 means no button.
// Stopping the counter and forgetting the previous button makes a return to the same button wait
// again.
int TTitleScreen::LogicPopup() {
    if (mouseAboveAButton <= 0) {
        popupCounter->Active = 0;
        mouseAbovePreviousButton = 0;
        return 0;
    }
    // Init and Start run for a new button or a stopped counter; on the same button the count goes
    // on. A finished phase stays active, which keeps the tooltip up while the mouse rests.
    if (!popupCounter->Active || mouseAboveAButton != mouseAbovePreviousButton) {
        popupCounter->Init(kTooltipMs, 1, 0, 0, 0);
        popupCounter->Start();
        mouseAbovePreviousButton = mouseAboveAButton;
    }
    popupCounter->Manage();
    return 0;
}
