/*
 * Turns the owner's per-tick hit test into a delayed, fading hint. Collide counts the rest time,
 * places the box and moves FadeLevel; Draw only shows the resulting Visible, FadeLevel and
 * position. SetText wraps with the font's bitmap, so Font has to be set before it.
 */
#include "framework/widgets/tool_tip.h"

#include <algorithm>

#include "framework/channels.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/text_drawing.h"
#include "framework/word_wrap.h"
#include "platform/graphics/graphics.h"

int TToolTip::Collide(int colliding) {
    // Remembered before any change, so the sound plays once per appearance. Returning during the
    // fade-out still counts as visible and stays silent.
    const bool wasVisible = Visible != 0;
    bool shown = false;
    if (colliding == 0) {
        CollideCounter = 0;
    } else {
        CollideCounter += Delta;
        // With a maximum of 50 and Delta 1, tick 50 is not enough and tick 51 shows the tip.
        // Putting the counter back to 50 makes the next tick exceed it again; leaving the area
        // starts from 0.
        if (CollideCounter > static_cast<float>(CollideCounterMax)) {
            Visible = 1;
            CollideCounter = static_cast<float>(CollideCounterMax);
            shown = true;
            if (!wasVisible && ToolTipSound && Game->Channels)
                Game->Channels->PlayGameSound(ToolTipSound, nullptr, 1.0f, 0.0f);
        }
    }
    if (DrawUnderMouseCursor != 0 && (SetCoordsOnceOnly == 0 || !wasVisible)) {
        const auto& mouse = *Game->Mouse;
        const int pointerH = mouse.h;
        const int boxW = image ? image->w : 0;
        const int boxH = image ? image->h : 0;
        // Goes above the pointer when it would not fit below: on a 768-high screen, pointer y 700,
        // height 32, gap 5 and box 60 reach 797, so y becomes 635.
        if (AlwaysShowAboveMouse != 0 || mouse.y + pointerH + GapFromMouse + boxH >= ScreenHeight)
            y = static_cast<float>(mouse.y - GapFromMouse - boxH);
        else
            y = static_cast<float>(mouse.y + pointerH + GapFromMouse);
        if (mouse.x + boxW < ScreenWidth)
            x = static_cast<float>(mouse.x + XOffset);
        else
            x = static_cast<float>(ScreenWidth - boxW);
    }
    if (shown) {
        if (Fade != 0) FadeLevel = std::min(FadeLevel + FadeInSpeed * Delta, 1.0f);
    } else if (Fade == 0) {
        Visible = 0;
    } else {
        // Visible is dropped only when the level reaches 0, so the box is drawn until then. At
        // 0.04 and Delta 1 a full tip takes about 25 ticks.
        FadeLevel -= FadeOutSpeed * Delta;
        if (FadeLevel <= 0) {
            FadeLevel = 0;
            Visible = 0;
        }
    }
    return 0;
}

int TToolTip::Draw() {
    if (Visible == 0) return 0;
    const bool fading = Fade != 0;
    if (fading) {
        plat::SetAlpha(FadeLevel);
        if (Font && Font->Color) Font->Color->Alpha = FadeLevel;
    }
    if (image && image->image) plat::DrawImage(image->image, x, y, 0);
    if (Font && Font->BitmapFont) {
        Font->Apply();
        auto& bitmap = *Font->BitmapFont;
        // The scale belongs to the bitmap font, which others may use, so it is put back after
        // drawing.
        const double oldScale = bitmap.ScaleFactor;
        bitmap.ScaleFactor = FontScale;
        const float boxW = image ? static_cast<float>(image->w) : 0.0f;
        const float boxH = image ? static_cast<float>(image->h) : 0.0f;
        bitmap.DrawStringArray(TextWrapped, x + boxW / 2,
                               y + boxH / 2 + static_cast<float>(TextYOffset), 1, 0, 1, 0,
                               Font->Shadow ? 1 : 0, 0, 1);
        bitmap.ScaleFactor = oldScale;
    }
    if (Font && Font->Color)
        Font->Color->Restore();
    else
        plat::SetColor(255, 255, 255);
    plat::SetAlpha(1.0f);
    if (fading) ccTextAlpha = 1.0f;
    return 1;
}

int TToolTip::SetCollideCounterMax(int milliseconds) {
    CollideCounterMax = static_cast<int>(Game->CalcAnimLength(milliseconds));
    return 0;
}

int TToolTip::SetText(const String& text) {
    // With Fade on, a fully shown tip refuses too; a new text is taken once FadeLevel is back at
    // 0.
    if (Fade != 0 && FadeLevel > 0) return 0;
    Text = text;
    const TBitmapFont* bitmap = Font ? Font->BitmapFont.get() : nullptr;
    TextWrapped = ccWordWrapArray(ccSplitStringIntoLines(Text), TextDrawWidth, bitmap, 1.0f);
    return 1;
}

int TToolTip::Kill() {
    ToolTipSound.reset();
    return 0;
}
