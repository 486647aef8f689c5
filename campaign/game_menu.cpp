/*
 * Runs the pause overlay from its first fade to its last. Load builds the two fades, the panel and
 * the buttons, then Show starts the fade-in and Logic has to be called every tick to advance it. A
 * click leaves its code in Selected for that tick only, and carrying it out is left to the caller.
 * Hide merely starts the fade-out; Logic clears Active when that has run, and until then Draw
 * keeps painting. Both opacities in Draw come from whichever fade is active.
 */
#include "campaign/game_menu.h"

#include "campaign/running_game.h"
#include "dize/game_progress.h"
#include "framework/bitmap_font.h"
#include "framework/channels.h"
#include "framework/game.h"
#include "framework/game_image.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/pointer.h"
#include "framework/text_drawing.h"
#include "platform/graphics/graphics.h"
#include "studio/game_text.h"
#include "studio/image_db.h"
#include "studio/picture_slots.h"
#include "studio/studio_text.h"

namespace {

struct MenuButton {
    const char16_t* name;
    int code;
};
// Top to bottom; the ranking button only in free mode.
constexpr MenuButton kButtons[] = {
    {u"competition", TGameMenu::kCompetition}, {u"resume", TGameMenu::kResume},
    {u"smalloptions", TGameMenu::kOptions},    {u"trophyroom", TGameMenu::kTrophyRoom},
    {u"screenshot", TGameMenu::kScreenshot},   {u"tips", TGameMenu::kTips},
    {u"backtomenu", TGameMenu::kBackToMenu},
};

}  // namespace

TGameMenu::TGameMenu() : X(ScreenWidth / 2), Y(ScreenHeight / 2) {}

TGameMenu::~TGameMenu() {
    FadeOut.reset();
    FadeIn.reset();
    DeactivateSound.reset();
}

int TGameMenu::Load() {
    FadeIn = TAnimation::Create(kFadeMs, 0, 0, 0, 0);
    FadeOut = TAnimation::Create(kFadeMs, 0, 0, 0, 0);
    Active = 0;
    Panel = TGameImage::Create(Game->ImagePath + u"backgroundpopup.png", -1, 1);
    TMenuRef menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 10);
    const bool freeMode = FreeModeRunning();
    // Each button is added under its table name, which is also the key ProcessMenu asks for, so a
    // button is added or renamed in the table alone.
    for (const MenuButton& b : kButtons) {
        if (b.code == kCompetition && !freeMode) continue;
        menu->AddQuick(b.name, b.name)->ScaleOnMOMax = 1.15f;
    }
    Menu = menu;
    // This must be negative before PositionMenu runs: the field's initial 0 would count as a
    // position and put the menu at (0, 0) instead of centring it.
    orgX = -1;
    orgY = -1;
    PositionMenu();
    menu->Precache();
    return 0;
}

int TGameMenu::Kill() {
    TScreen::Kill();
    DeactivateSound.reset();
    FadeIn.reset();
    FadeOut.reset();
    Panel.reset();
    return 0;
}

int TGameMenu::PositionMenu() {
    TMenuRef menu = Buttons();
    if (!menu) return 0;
    if (orgX < 0) {
        menu->Centre();
    } else {
        X = orgX;
        Y = orgY;
        menu->SetY(static_cast<float>(Y));
        menu->SetX(static_cast<float>(X));
    }
    return 0;
}

int TGameMenu::ProcessMenu() {
    TMenuRef menu = Buttons();
    if (!menu) return 0;
    // Should two buttons report a click in one tick, the later table entry wins.
    for (const MenuButton& b : kButtons) {
        if (menu->Clicked(b.name)) Selected = b.code;
    }
    return 0;
}

int TGameMenu::Show() {
    Active = 1;
    if (Menu) Menu->ManageNoSound(0, 0);
    // The pointer's state is read before On changes it, so that Hide can switch off a pointer that
    // was off when the menu opened.
    MouseState = Game->Mouse->Active;
    Game->Mouse->On();
    if (FadeIn) {
        FadeIn->Counter = 0;
        FadeIn->Start();
    }
    ccFlushAll();
    ccShadowTextSet(2.0f, 2.0f, 0.8f);
    Game->SpeechOff();
    return 0;
}

int TGameMenu::Hide() {
    if (MouseState == 0) Game->Mouse->Off();
    if (DeactivateSound && Game->Channels)
        Game->Channels->PlayGameSound(DeactivateSound, nullptr, 1.0f, 0.0f);
    // With a length of 200, closing at 50 in the fade-in starts the fade-out at 150: the content
    // stands at 0.25 in both, and 50 ms remain.
    if (FadeOut && FadeIn) {
        FadeOut->Counter = 0;
        FadeOut->Start();
        // The fade-out starts from the opacity the fade-in had reached.
        FadeOut->Counter = FadeIn->Length[0] - FadeIn->Counter;
        // DimAlpha asks the fade-in first, so leaving it active would keep the background
        // darkening while the content fades away.
        FadeIn->Active = 0;
    }
    ccFlushAll();
    Game->SpeechOn();
    return 0;
}

int TGameMenu::Logic() {
    // Cleared before anything else, so a choice is never reported twice.
    Selected = 0;
    if (Active) {
        if (FadeIn) FadeIn->Manage();
        if (FadeOut && FadeOut->Active && FadeOut->Manage() && !FadeOut->Active) {
            Active = 0;
            return 0;
        }
        // Skipped during the fade-out, so the buttons no longer react once the menu is closing.
        if (!(FadeOut && FadeOut->Active)) TScreen::Logic();
    }
    if (FadeOut && FadeOut->Active) return 0;
    if (Active) ProcessMenu();
    return 1;
}

float TGameMenu::DimAlpha() const {
    if (FadeIn && FadeIn->Active) return kDim * FadeIn->GetRatioInvSine();
    if (FadeOut && FadeOut->Active) return kDim * FadeOut->GetRatioSine();
    return kDim;
}

float TGameMenu::ContentAlpha() const {
    if (FadeOut && FadeOut->Active) return FadeOut->GetRatio();
    if (FadeIn && FadeIn->Active) return FadeIn->GetRatioInv();
    return 1.0f;
}

int TGameMenu::Draw() {
    if (!Active) return 0;
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetColor(0, 0, 0);
    plat::SetAlpha(DimAlpha());
    plat::DrawRect(0, 0, static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight));
    // Opacity and colour go back to full white here, or the pictures below would take on the
    // dimming's black.
    plat::SetAlpha(1.0f);
    plat::SetColor(255, 255, 255);

    const float a = ContentAlpha();
    TMenuRef menu = Buttons();
    if (a != 1.0f) {
        plat::SetAlpha(a);
        if (menu) menu->SetAlpha(a);
        // The text opacity is a global, so it is put back to 1 after the menu is drawn; otherwise
        // text drawn later would stay faded.
        ccTextAlpha = a;
    }
    plat::SetBlend(plat::ALPHABLEND);
    if (Panel) Panel->Draw(static_cast<float>(ScreenWidth2), static_cast<float>(ScreenHeight2));
    if (imgs && imgs->banner) imgs->banner->Draw(static_cast<float>(ScreenWidth2), 200);
    zqDrawBitmapText(GameText ? GameText->FindString(u"Paused Header") : String(),
                     static_cast<float>(ScreenWidth2), 174, BitMapFont25b, 1, 0, 1, 0);
    if (menu) menu->Draw(0, 0);
    if (a != 1.0f) {
        plat::SetAlpha(1.0f);
        if (menu) menu->SetAlpha(1.0f);
        ccTextAlpha = 1.0f;
    }
    return 1;
}
