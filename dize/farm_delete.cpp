// Delete mode: the hover test while the delete pointer looks for an object, and the
// confirmation that removes the chosen one for three quarters of its price (or only
// clears a field's crop).
#include <cstdint>

#include "dize/dize_map.h"
#include "dize/farm_windows.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/player.h"
#include "dize/state.h"
#include "framework/bitmap_font.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/widgets/button_builders.h"
#include "platform/graphics/graphics.h"
#include "studio/game_text.h"
#include "studio/studio_funcs.h"
#include "studio/studio_text.h"

namespace {

constexpr int KEY_N = 78;
constexpr int KEY_Y = 89;
// The refund, three quarters of the price.
constexpr int kRefundNumerator = 3;
constexpr int kRefundDenominator = 4;

TButtonRef MakeWindowButton(const char16_t* picture, const char16_t* mouseOver, int offsetX) {
    TButtonRef button = zqMakeButton(picture, mouseOver, 0, 0, 1);
    button->x = static_cast<float>(ScreenWidth2) - button->w2 + static_cast<float>(offsetX);
    button->y = static_cast<float>(ScreenHeight2 + 70);
    return button;
}

void CloseWindow(TFarmplay& farm) {
    farm.dizeState = TFarmplay::dizeStatePlaying;
    if (states) states->hasJustMadeSelection = 1;
}

}  // namespace

int TFarmplay::LogicDeleteItem() {
    highlightedObject.reset();
    map->LogicMove();
    return 0;
}

int TFarmplay::LogicAskDeleteItem() {
    if (!btnYes) {
        btnYes = MakeWindowButton(u"yes", u"yesmo", -75);
    } else {
        btnYes->Manage();
        if (btnYes->Clicked || KeyDown(KEY_Y)) {
            buyAnimationSum = 0;
            const int removed = map->DeleteObjectAtScreenPosition(static_cast<float>(deletePosX),
                                                                  static_cast<float>(deletePosY));
            if (removed != 0 && buyAnimationSum != 0) {
                PlayFarmSound(u"buy");
                // In whole numbers: every price is a multiple of four, and a float sum
                // would round large sums of money.
                const int refund = static_cast<int>(static_cast<int64_t>(buyAnimationSum) *
                                                    kRefundNumerator / kRefundDenominator);
                AddMoney(refund);
                buyAnimationText =
                    u"+" +
                    zqGetMoneyString(static_cast<int>(static_cast<float>(buyAnimationSum) * 0.75f));
                buyAnimation = std::make_shared<TLinePosition>();
                buyAnimation->Start(
                    static_cast<float>(deletePosX), static_cast<float>(deletePosY - 40),
                    static_cast<float>(deletePosX),
                    static_cast<float>(deletePosY - 40 - ANIMATION_BUY_FLOAT_OFFSETY), 0,
                    ANIMATION_BUY_FLOAT_LENGTH, 0, 0, 0, 1);
            }
            CloseWindow(*this);
        }
    }
    if (!btnNo) {
        btnNo = MakeWindowButton(u"no", u"nomo", 75);
    } else {
        btnNo->Manage();
        // Escape's hit is taken too, so that it opens nothing else once the question
        // has gone (the tool bar leaves it to the question).
        const int escape = KeyHit(KEY_ESCAPE);
        if (btnNo->Clicked || escape || KeyDown(KEY_ESCAPE) || KeyDown(KEY_N)) CloseWindow(*this);
    }
    return 0;
}

int TFarmplay::DrawAskDeleteItem() {
    DrawFarmWindowFrame(u"Delete Header", false);
    if (DeleteObject && BitMapFont16) {
        plat::SetColor(55, 0, 0);
        const String text = (GameText ? GameText->FindString(u"Delete Message") : String()) +
                            u"\r\n'" + DeleteObject->GetObjectName() + u"'?";
        zqDrawMultiLineTextBitmapFont(text, 512, 370, BitMapFont16, 0, 0, 1, 0, 0);
    }
    plat::SetColor(255, 255, 255);
    if (btnYes) btnYes->Draw();
    if (btnNo) btnNo->Draw();
    return 0;
}
