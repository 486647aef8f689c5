/*
 * Steers a fade-in, one piece of work and a fade-out by the state of two animations. Load creates
 * the fades that Show and Hide restart; Logic advances them each tick, and Draw reads them for its
 * alphas and starts the work once the fade-in no longer runs. When the fade-out ends, Logic clears
 * Active and Draw stops drawing.
 */
#include "studio/generate_screen.h"

#include <cmath>
#include <numbers>

#include "framework/draw_helpers.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/image_bank.h"
#include "framework/input_layer.h"
#include "framework/pointer.h"
#include "framework/text_drawing.h"
#include "platform/graphics/graphics.h"

namespace {
constexpr int kFadeMs = 500;

bool Running(const std::shared_ptr<TAnimation>& a) {
    return a && a->Active != 0;
}

float SinDeg(float degrees) {
    return static_cast<float>(std::sin(degrees * std::numbers::pi / 180.0));
}
}  // namespace

int QMGenerateScreen::Load() {
    FadeIn = TAnimation::Create(kFadeMs, 0, 0, 0, 0);
    FadeOut = TAnimation::Create(kFadeMs, 0, 0, 0, 0);
    Active = 0;
    HasGenerated = 0;
    Game->FadeMusic = 0;
    return 0;
}

int QMGenerateScreen::Kill() {
    TScreen::Kill();
    FadeIn.reset();
    FadeOut.reset();
    return 0;
}

int QMGenerateScreen::Show() {
    Active = 1;
    MouseState = Game->Mouse && Game->Mouse->Active != 0 ? 1 : 0;
    if (FadeIn) FadeIn->Reset();
    ccFlushAll();
    return 0;
}

int QMGenerateScreen::Hide() {
    // Draw switches the pointer on after the work, so one that was off at Show is switched off
    // again here.
    if (MouseState == 0 && Game->Mouse) Game->Mouse->Off();
    if (FadeOut && FadeIn) {
        FadeOut->Reset();
        // Fade out from the visibility the fade-in had reached.
        FadeOut->Counter = FadeIn->Length[0] - FadeIn->Counter;
        // BackdropAlpha tests FadeIn first, so a fade-in left running would keep darkening the
        // screen during the fade-out.
        FadeIn->Stop();
    }
    ccFlushAll();
    return 0;
}

int QMGenerateScreen::Logic() {
    if (Active == 0) return 1;
    if (FadeIn) FadeIn->Manage();
    if (FadeOut && FadeOut->Active != 0) {
        FadeOut->Manage();
        if (FadeOut->Active == 0) {
            Active = 0;
            return 0;
        }
    }
    if (Running(FadeOut)) return 0;
    TScreen::Logic();
    return 1;
}

float QMGenerateScreen::BackdropAlpha() const {
    // The sine makes the darkening quick at first: halfway through the fade-in it is 0.5 x sin 45
    // degrees, about 0.35 of the final 0.5.
    if (Running(FadeIn)) return 0.5f * SinDeg(90.0f * (1.0f - FadeIn->GetRatio()));
    if (Running(FadeOut)) return 0.5f * SinDeg(90.0f * FadeOut->GetRatio());
    return 0.5f;
}

float QMGenerateScreen::HeaderAlpha() const {
    if (Running(FadeOut)) return FadeOut->GetRatio();
    if (Running(FadeIn)) return 1.0f - FadeIn->GetRatio();
    return 1.0f;
}

int QMGenerateScreen::Draw() {
    if (Active == 0) return 0;
    plat::SetBlend(plat::ALPHABLEND);
    ccDimArea(BackdropAlpha(), 0, 0, ScreenWidth, ScreenHeight);

    const float alpha = HeaderAlpha();
    const bool faded = alpha != 1.0f;
    if (faded) {
        plat::SetAlpha(alpha);
        ccTextAlpha = alpha;
    }
    if (auto header = images->Find(HeaderImage); header && header->image) {
        ccDrawImage(header->image, static_cast<float>(ScreenWidth / 2),
                    static_cast<float>(ScreenHeight / 2), nullptr);
    }
    // Both alphas are shared drawing state, so they go back to 1 or later drawing would be faded
    // too.
    if (faded) {
        plat::SetAlpha(1.0f);
        ccTextAlpha = 1.0f;
    }

    // Only Load clears HasGenerated, so a second Show without Load does not run the work again.
    if (!Running(FadeIn) && HasGenerated == 0) {
        if (GenerateFunction) GenerateFunction();
        HasGenerated = 1;
        if (Game->Mouse) Game->Mouse->On();
    }
    return 1;
}
