/*
 * Shows a pop-up of numbered pages and turns them in a ring. Show loads the parts on first use and
 * sets Active; while that is set, Logic reads the buttons and Escape, and Draw paints the panel,
 * the banner, the page and the buttons. Both work from Page, which picks a page's scene and its
 * text. Load has to come before either works on an open window, because they use the buttons
 * without a check; Show sees to that order.
 */
#include "frontend/tips_window.h"

#include "framework/bitmap_font.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/widgets/button_builders.h"
#include "framework/widgets/menu.h"
#include "framework/widgets/widget_sound.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "studio/game_text.h"
#include "studio/picture_slots.h"
#include "studio/studio_text.h"

std::shared_ptr<TTipsWindow> TipsWindow = std::make_shared<TTipsWindow>();

namespace {
constexpr float kTipsButtonY = TTipsWindow::kButtonTop;
constexpr float kTipsButtonGap = TTipsWindow::kButtonGap;
constexpr float kTipsTitleTop = TTipsWindow::kTitleTop;
constexpr float kTipsBodyTop = TTipsWindow::kBodyTop;
constexpr float kTipsSceneY = TTipsWindow::kSceneY;

// The scene of each page, in page order.
constexpr QMImageRef TImages::*kTipsScenes[TTipsWindow::kPages] = {
    &TImages::tips1, &TImages::tips2, &TImages::tips3,  &TImages::tips4,  &TImages::tips5,
    &TImages::tips6, &TImages::tips8, &TImages::tips10, &TImages::tips13,
};

// Pages count from 0 here and from 1 in the text table, so page 6 reads "Tips Page 7". The scene's
// own number can differ: page 6 shows tips8.
String TipsPageKey(int page) {
    return u"Tips Page " + plat::IntToString(page + 1);
}
}  // namespace

int TTipsWindow::Load() {
    Background = TGameImage::Create(Game->ImagePath + u"backgroundpopup.png", -1, 1);
    btnClose = zqMakeButton(u"tutclose", u"tutcloseMO", 0, 0, 1);
    btnPrev = zqMakeButton(u"tutprev", u"tutprevMO", 0, 0, 1);
    btnNext = zqMakeButton(u"tutnext", u"tutnextMO", 0, 0, 1);
    SoundPrev = LoadWidgetSound(Game->SoundPath + u"tutprev" + TMenu::SoundExt);
    SoundNext = LoadWidgetSound(Game->SoundPath + u"tutnext" + TMenu::SoundExt);
    // The row is built outward from the close button. With ScreenWidth2 at 512 and buttons 100
    // wide, close starts at 462, previous at 462 - 15 - 100 = 347 and next at 462 + 100 + 15 =
    // 577.
    const float closeX = static_cast<float>(ScreenWidth2 - btnClose->w / 2);
    btnClose->SetPosition(closeX, kTipsButtonY);
    btnPrev->SetPosition(closeX - kTipsButtonGap - static_cast<float>(btnPrev->w), kTipsButtonY);
    btnNext->SetPosition(closeX + static_cast<float>(btnClose->w) + kTipsButtonGap, kTipsButtonY);
    Game->FadeMusic = 0;
    return 0;
}

int TTipsWindow::Show(int playSound) {
    // btnClose stands for the whole of Load, so later openings reuse the same buttons and sounds.
    if (!btnClose) Load();
    Active = 1;
    if (playSound == 1) PlayPooledSound(FindBankSound(u"openwindow"));
    return 0;
}

int TTipsWindow::Logic() {
    if (!Active) return 0;
    if (Page < 0 || Page >= kPages) Page = 0;
    btnClose->Manage();
    btnPrev->Manage();
    btnNext->Manage();
    if (KeyHit(KEY_ESCAPE)) {
        Game->EscapeSoundPlay();
        Active = 0;
    } else if (btnClose->Clicked) {
        Active = 0;
    } else if (btnPrev->Clicked) {
        PlayPooledSound(SoundPrev);
        // Adding kPages keeps the sum from going below zero: page 0 gives (0 + 9 - 1) % 9 = 8.
        Page = (Page + kPages - 1) % kPages;
    } else if (btnNext->Clicked) {
        PlayPooledSound(SoundNext);
        Page = (Page + 1) % kPages;
    }
    return 0;
}

int TTipsWindow::DrawPage() {
    if (Page < 0 || Page >= kPages) Page = 0;
    // First line the title, the others the body.
    const std::vector<String> lines =
        TipsText ? TipsText->Find(TipsPageKey(Page)) : std::vector<String>();
    const float x = static_cast<float>(ScreenWidth2);
    if (imgs) {
        const QMImageRef& scene = (*imgs).*kTipsScenes[Page];
        if (scene) scene->Draw(x, kTipsSceneY);
    }
    // A page without text keeps its scene; lines[0] below needs at least one line.
    if (lines.empty()) return 0;
    zqDrawBitmapText(lines[0], x, kTipsTitleTop, BitMapFont25b, 1, 0, 1, 0);
    String body;
    for (size_t i = 1; i < lines.size(); ++i) body += (i > 1 ? u"\n" : u"") + lines[i];
    plat::SetColor(55, 0, 0);
    zqDrawMultiLineTextBitmapFont(body, x, kTipsBodyTop, BitMapFont20, 0, 0, 1, 0, 0);
    // White again, or the dark body colour would tint the buttons drawn next.
    plat::SetColor(255, 255, 255);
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
    DrawPage();
    btnPrev->Draw();
    btnClose->Draw();
    btnNext->Draw();
    return 0;
}
