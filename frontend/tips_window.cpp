#include "frontend/tips_window.h"

#include "framework/bitmap_font.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/widgets/button_builders.h"
#include "framework/widgets/widget_sound.h"
#include "platform/graphics/graphics.h"
#include "studio/game_text.h"
#include "studio/picture_slots.h"
#include "studio/studio_text.h"

std::shared_ptr<TTipsWindow> TipsWindow = std::make_shared<TTipsWindow>();

namespace {
// The close button's top edge, near the panel's bottom.
constexpr float kCloseY = 550;
}  // namespace

int TTipsWindow::Load() {
    Background = TGameImage::Create(Game->ImagePath + u"backgroundpopup.png", -1, 1);
    btnClose = zqMakeButton(u"tutclose", u"tutcloseMO", 0, 0, 1);
    btnClose->SetPosition(static_cast<float>(ScreenWidth2 - btnClose->w / 2), kCloseY);
    Game->FadeMusic = 0;
    return 0;
}

int TTipsWindow::Show(int playSound) {
    if (!btnClose) Load();
    Active = 1;
    if (playSound == 1) PlayPooledSound(FindBankSound(u"openwindow"));
    return 0;
}

int TTipsWindow::Logic() {
    if (!Active) return 0;
    btnClose->Manage();
    if (KeyHit(KEY_ESCAPE)) {
        Game->EscapeSoundPlay();
        Active = 0;
    } else if (btnClose->Clicked) {
        Active = 0;
    }
    return 0;
}

int TTipsWindow::Draw() {
    if (!Active) return 0;
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(1.0f);
    if (Background)
        Background->Draw(static_cast<float>(ScreenWidth2), static_cast<float>(ScreenHeight2));
    if (imgs && imgs->banner) imgs->banner->Draw(static_cast<float>(ScreenWidth2), 200);
    zqDrawBitmapText(GameText ? GameText->FindString(u"Tips Header") : String(),
                     static_cast<float>(ScreenWidth2), 174, BitMapFont25b, 1, 0, 1, 0);
    btnClose->Draw();
    return 0;
}
