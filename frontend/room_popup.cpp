/*
 * Gives the pop-ups their shared life cycle, with the derived class filling in the title, the
 * content and extra buttons. Show records whether the pointer was on and opens the window, Logic
 * moves the fade and passes control to LogicContent, and Close only starts the fade-out. Finish,
 * reached when that fade ends or when Load rebuilds an open pop-up, puts the pointer back.
 */
#include "frontend/room_popup.h"

#include "campaign/running_game.h"
#include "framework/bitmap_font.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/pointer.h"
#include "framework/widgets/dialog.h"
#include "framework/widgets/widget_sound.h"
#include "platform/graphics/graphics.h"
#include "studio/picture_slots.h"
#include "studio/studio_text.h"

int TRoomPopup::Load() {
    if (Active) Finish();
    Menu = MakeDialogMenu();
    AddRowButtons(Menu);
    if (TButtonRef ok = Menu->AddQuick(u"ok", u"OK")) ok->OKButton = 1;
    Menu->MakeRow(20);
    Menu->CentreHoriz();
    Menu->SetY(static_cast<float>(kButtonsY));
    for (const auto& b : *Menu)
        if (b) b->UseAlpha = 1;
    return 0;
}

int TRoomPopup::Show(int playSound) {
    if (!Menu) Load();
    // A Show during the closing fade skips this: the pointer state first recorded is kept, and the
    // fade climbs again from where it stood.
    if (!Active) {
        pointerWasOn_ = Game->Mouse->Active;
        fadeTicks_ = 0;
        Fade = 0;
    }
    Game->Mouse->On();
    Active = 1;
    Closing = 0;
    Menu->ClearStates();
    if (playSound == 1) PlayPooledSound(FindBankSound(u"openwindow"));
    return 0;
}

int TRoomPopup::Close() {
    if (!Active || Closing) return 0;
    Closing = 1;
    return 0;
}

void TRoomPopup::Finish() {
    Active = 0;
    Closing = 0;
    Fade = 0;
    fadeTicks_ = 0;
    if (!pointerWasOn_) Game->Mouse->Off();
    pointerWasOn_ = 1;
}

int TRoomPopup::Logic() {
    if (!Active) return 0;
    const float length = Game->CalcAnimLength(kFadeMs);
    if (Closing) {
        fadeTicks_ -= Delta;
        Fade = length > 0 && fadeTicks_ > 0 ? fadeTicks_ / length : 0;
        if (Fade <= 0) Finish();
        return 0;
    }
    fadeTicks_ = fadeTicks_ + Delta >= length ? length : fadeTicks_ + Delta;
    Fade = length > 0 ? fadeTicks_ / length : 1;
    // The row and Escape are left alone while a question is up, so the key reaches the question
    // instead of closing the pop-up beneath it.
    if (Questioning()) return LogicContent();
    Menu->Manage(0, 0);
    if (KeyHit(KEY_ESCAPE)) {
        Game->EscapeSoundPlay();
        return Close();
    }
    if (Menu->Clicked(u"OK")) return Close();
    return LogicContent();
}

int TRoomPopup::Draw() {
    if (!Active) return 0;
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(Fade);
    const float x = static_cast<float>(ScreenWidth2);
    if (imgs && imgs->backgroundPopup)
        imgs->backgroundPopup->Draw(x, static_cast<float>(ScreenHeight2));
    if (imgs && imgs->banner) imgs->banner->Draw(x, static_cast<float>(kBannerY));
    zqDrawBitmapText(GameString(TitleKey()), x, static_cast<float>(kTitleY), BitMapFont25b, 1, 0, 1,
                     0);
    DrawContent();
    // DrawContent may have changed the alpha, so the fade is set again for the buttons.
    plat::SetAlpha(Fade);
    Menu->SetAlpha(Fade);
    Menu->Draw(0, 0);
    plat::SetAlpha(1.0f);
    plat::SetColor(255, 255, 255);
    return 0;
}
