// The farm screen's frame under the in-level interface, the money float and the windows
// drawn under and over that interface.
#include "dize/effect_handler.h"
#include "dize/farmplay.h"
#include "dize/game_interface.h"
#include "dize/game_progress.h"
#include "dize/play_shell.h"
#include "framework/bitmap_font.h"
#include "framework/globals.h"
#include "platform/graphics/graphics.h"
#include "studio/picture_slots.h"
#include "studio/studio_text.h"

namespace {

// A window that isn't there is skipped. The result is 0 either way, so DrawWindowsAfterGUI can
// return it directly.
int DrawWindow(TPlayShell::Window which) {
    if (TPlayWindow* window = TPlayShell::WindowOf(which)) window->Draw();
    return 0;
}

// Loads the picture on demand, because its size can only be read once the image exists. A missing
// record or a failed load counts as 0, which leaves the background unshifted.
int HalfHeight(const QMImageRef& record) {
    if (!record) return 0;
    if (!record->image && imdb) imdb->Load(record);
    return record->image ? static_cast<int>(record->image->h2) : 0;
}

}  // namespace

float TFarmplay::ToolBarY() {
    return static_cast<float>(ScreenHeight - 24);
}

int TFarmplay::Draw() {
    if (imgs && imgs->background) {
        imgs->background->Draw(
            static_cast<float>(ScreenWidth2),
            static_cast<float>(ScreenHeight2 - HalfHeight(imgs->backgroundBottom)));
    }
    // Drawing order is stacking order: the field lies under a running spell, both lie under the
    // tool bar's backdrop, and the carry bar goes on top of that.
    map->Draw();
    if (magic && magic->magicState == 1) magic->Draw();
    if (imgs && imgs->gamemenu) imgs->gamemenu->Draw(kToolBarX, ToolBarY());
    container->Draw();
    const auto gui = TGameInterface::Current;
    // Effects show only in plain play. Any other mode, or an open pause menu, hides them without
    // ending them here.
    if (dizeState == dizeStatePlaying && !(gui && gui->PauseMenuActive())) {
        const auto shell = TPlayShell::Current;
        const auto effects = shell ? shell->EffectHandler() : nullptr;
        if (effects) effects->Draw();
    }
    if (dizeState == dizeStateAskWhatToMove) DrawAskWhatToMove();
    if (dizeState == dizeStateAskDeleteItem) DrawAskDeleteItem();
    DrawAnimations();
    DrawWindows();
    if (TGameProgress::RunningGameType() == 3 && sideQuest) sideQuest->Draw();
    return 0;
}

float TFarmplay::BuyAnimationAlpha() const {
    // Before the rise begins (the wait, even one of no length) the text is whole.
    if (!buyAnimation || !buyAnimation->Animation ||
        buyAnimation->Animation->CurrentPhase != buyAnimation->CheckPhase) {
        return 1.0f;
    }
    // The ratio runs from 0 to 1 over the rise: at 0.5 the text is still whole, at 0.75 the result
    // is 1 - 0.25 * 2 = 0.5, and at 1 it is 0.
    const float r = buyAnimation->Animation->GetRatioInv();
    return r > 0.5f ? 1.0f - (r - 0.5f) * 2.0f : 1.0f;
}

int TFarmplay::DrawAnimations() {
    if (!buyAnimation) return 0;
    // The opacity is global drawing state, so the old value is put back afterwards; otherwise the
    // windows drawn next would fade with the float.
    const float alpha = plat::GetAlpha();
    plat::SetAlpha(BuyAnimationAlpha());
    zqDrawBitmapText(buyAnimationText, buyAnimation->GetCurrentX(0), buyAnimation->GetCurrentY(0),
                     BitMapFontPrice, 1, 0, 0, 0);
    plat::SetAlpha(alpha);
    return 0;
}

int TFarmplay::DrawWindows() {
    // Drawn in their modes even while they no longer take input.
    if (dizeState == dizeStateShop) DrawWindow(TPlayShell::Window::Shop);
    if (dizeState == dizeStateSpellbook) DrawWindow(TPlayShell::Window::Spellbook);
    return 0;
}

// These windows must cover the in-level interface, unlike the shop and spellbook, which Draw puts
// beneath it. The mode picks at most one.
int TFarmplay::DrawWindowsAfterGUI() {
    switch (dizeState) {
        case dizeStateBeforeLevel:
            return DrawWindow(TPlayShell::Window::RoundStart);
        case dizeStateAfterLevel:
            return DrawWindow(TPlayShell::Window::RoundEnd);
        case dizeStateFailedLevel:
            return DrawWindow(TPlayShell::Window::RoundFailed);
        case dizeStateCustomerListWindow:
            return DrawWindow(TPlayShell::Window::CustomerList);
        default:
            return 0;
    }
}
