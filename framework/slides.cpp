/*
 * Runs a slide show in two separate passes per tick. TSlideShow::Manage advances the current
 * slide, whose own Manage moves the picture and counts time through its effects; Draw then turns
 * the same Counter into alpha, mask size or darkness without changing it. When a slide ends, the
 * show hands it to its successor as LastSlide, so that a cross fade can paint the old picture
 * beneath the new one.
 */
#include "framework/slides.h"

#include "framework/draw_helpers.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/logic_clock.h"
#include "platform/graphics/graphics.h"

// ---- Transition effects -----------------------------------------------------------

TTransitionEffectRef TTransitionEffect::Create(int type, int length) {
    auto e = std::make_shared<TTransitionEffect>();
    e->EffectType = type;
    e->Length = static_cast<int>(plat::Deref(Game).CalcAnimLength(length));
    return e;
}

TTransitionEffectRef TTransitionEffect::CreateCopy() const {
    return std::make_shared<TTransitionEffect>(*this);
}

// ---- Slides -----------------------------------------------------------------------

TSlideRef TSlide::Create(const String& path, int flags, int centred, const TTransitionEffectRef& in,
                         const TTransitionEffectRef& hold, const TTransitionEffectRef& out,
                         const String&) {
    auto s = std::make_shared<TSlide>();
    if (!path.empty()) s->Image = TGameImage::Create(path, flags, centred != 0 ? 1 : 0);
    s->InEffect = in;
    s->HoldEffect = hold;
    s->OutEffect = out;
    s->Centred = centred;
    // Comes after the picture is made, because CentreCoords leaves the position at 0, 0 when Image
    // is empty.
    if (centred != 0) s->CentreCoords();
    // With no effects at all this finds nothing and CurrentEffect stays null, which Manage reports
    // as an ended slide.
    s->EnterStage(0);
    return s;
}

// Takes the first effect present from the given stage on. On false, stage_ and CurrentEffect keep
// their old values, so an ended slide still has the effect by which a following cross fade goes on
// moving it.
bool TSlide::EnterStage(int from) {
    const TTransitionEffectRef* stages[] = {&InEffect, &HoldEffect, &OutEffect};
    for (int s = from; s < 3; ++s) {
        if (*stages[s]) {
            stage_ = s;
            CurrentEffect = *stages[s];
            return true;
        }
    }
    return false;
}

int TSlide::CentreCoords() {
    if (Image) {
        // Integer half: a width of 801 gives 400.
        x = static_cast<float>(ScreenWidth / 2);
        y = static_cast<float>(ScreenHeight / 2);
    }
    return 0;
}

// Each slide holds the one before it, so dropping LastSlide also cuts that chain of references.
int TSlide::Kill() {
    Image.reset();
    LastSlide.reset();
    return 0;
}

int TSlide::StoreOriginalCoords() {
    ox = x;
    oy = y;
    return 0;
}

namespace {
// Positive scroll speeds move the picture left and up: x 100, speed 2 and Delta 0.5 give 99. Zoom
// is added to the scale, not multiplied.
void MoveBy(TSlide& slide, const TTransitionEffect& effect) {
    slide.x -= effect.ScrollSpeedX * Delta;
    slide.y -= effect.ScrollSpeedY * Delta;
    slide.scale += effect.ZoomSpeed * Delta;
}
}  // namespace

int TSlide::Manage() {
    if (!CurrentEffect) return 1;
    const TTransitionEffect& effect = *CurrentEffect;
    const int moves = UserManage ? UserManage(*this) : 1;
    if (moves != 0) {
        MoveBy(*this, effect);
        // The outgoing slide keeps scrolling and zooming by its last effect instead of freezing
        // under the fade. Its Counter stays put, and this slide's UserManage holds back both.
        if (effect.EffectType == TTransitionEffect::CROSS_FADE && LastSlide &&
            LastSlide->CurrentEffect)
            MoveBy(*LastSlide, *LastSlide->CurrentEffect);
    }
    Counter += Delta;
    if (Counter >= static_cast<float>(effect.Length)) {
        // With Length 10, a Counter of 10.5 starts the next effect at 0.5. One tick passes at most
        // one effect end.
        Counter -= static_cast<float>(effect.Length);
        if (!EnterStage(stage_ + 1)) return 1;
    }
    return 0;
}

// 15 ticks of 60 give 0.25. The guard also prevents a division by a zero Length.
float TSlide::EffectRatio() const {
    if (!CurrentEffect || CurrentEffect->Length <= 0) return 1.0f;
    return Counter / static_cast<float>(CurrentEffect->Length);
}

int TSlide::Draw() {
    const float r = EffectRatio();
    const int type = CurrentEffect ? CurrentEffect->EffectType : TTransitionEffect::PLAIN;
    plat::SetBlend(plat::SOLIDBLEND);
    if (type == TTransitionEffect::CROSS_FADE) {
        if (LastSlide) {
            plat::SetScale(LastSlide->scale, LastSlide->scale);
            if (LastSlide->Image)
                plat::DrawImage(LastSlide->Image->image, LastSlide->x, LastSlide->y, 0);
            if (LastSlide->UserDraw) {
                plat::SetBlend(plat::ALPHABLEND);
                LastSlide->UserDraw(*LastSlide);
            }
            plat::SetScale(1.0f, 1.0f);
        }
        plat::SetBlend(plat::ALPHABLEND);
        // Alpha r stays in force for the picture and its UserDraw, so both appear together; at r
        // 0.25 the old slide still shows through strongly.
        plat::SetAlpha(r);
    }
    plat::SetScale(scale, scale);
    if (Image) plat::DrawImage(Image->image, x, y, 0);
    plat::SetBlend(plat::ALPHABLEND);
    if (UserDraw) UserDraw(*this);
    plat::SetScale(1.0f, 1.0f);
    plat::SetAlpha(1.0f);
    if (!CurrentEffect) return 0;
    const TTransitionEffect& effect = *CurrentEffect;
    const bool masked = effect.MaskImage != nullptr;
    if (masked && (type == TTransitionEffect::PLAIN || type == TTransitionEffect::CROSS_FADE))
        DrawMask(effect.MaskEndSize);
    if (type == TTransitionEffect::FADE_IN || type == TTransitionEffect::FADE_OUT) {
        // How dark the screen is: falling for a fade-in, rising for a fade-out.
        const float veil = type == TTransitionEffect::FADE_IN ? 1.0f - r : r;
        if (masked) {
            // The mask scale runs linearly between its two sizes: from 4 to 1 at r 0.5 it is 2.5.
            DrawMask(effect.MaskStartSize + r * (effect.MaskEndSize - effect.MaskStartSize));
            if (effect.MaskAndFade != 0) ccDimScreen(veil);
        } else {
            ccDimScreen(veil);
        }
    }
    return 0;
}

// Ignores the slide's position and scale, so the mask stays centred while the picture scrolls or
// zooms.
int TSlide::DrawMask(float size) {
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetScale(size, size);
    if (CurrentEffect && CurrentEffect->MaskImage)
        plat::DrawImage(CurrentEffect->MaskImage->image, static_cast<float>(ScreenWidth / 2),
                        static_cast<float>(ScreenHeight / 2), 0);
    plat::SetScale(1.0f, 1.0f);
    return 0;
}

// ---- The show ---------------------------------------------------------------------

TSlideShowRef TSlideShow::Create() {
    return std::make_shared<TSlideShow>();
}

TSlideRef TSlideShow::AddSlide(const String& path, int flags, int centred,
                               const TTransitionEffectRef& in, const TTransitionEffectRef& hold,
                               const TTransitionEffectRef& out, const String& name) {
    auto s = TSlide::Create(path, flags, centred, in, hold, out, name);
    AddLast(s);
    return s;
}

int TSlideShow::Kill() {
    for (const auto& s : *this)
        if (s) s->Kill();
    Clear();
    return 0;
}

TSlideRef TSlideShow::GetCurrentSlide() {
    return ValueAtIndex(CurrentSlide);
}

int TSlideShow::PreCache() {
    for (const auto& s : *this)
        if (s && s->Image) s->Image->Precache();
    return 0;
}

int TSlideShow::Manage() {
    if (Finished != 0) return 0;
    const auto slide = GetCurrentSlide();
    // A missing slide counts as ended, which is how an empty show finishes on its first call.
    if (slide && slide->Manage() != 1) return 0;
    ++CurrentSlide;
    if (CurrentSlide >= static_cast<int>(Count())) {
        Finished = 1;
        // Steps back onto the last slide: when slide 2 of three ends, the index reaches 3 and
        // returns to 2.
        CurrentSlide = Count() > 0 ? static_cast<int>(Count()) - 1 : 0;
        return 1;
    }
    // Handed over at every change, whatever the new effect type. Ticks left over from the old
    // slide are not passed on.
    GetCurrentSlide()->LastSlide = slide;
    return 2;
}

int TSlideShow::Draw() {
    if (Finished != 0) return 0;
    if (const auto slide = GetCurrentSlide()) slide->Draw();
    plat::SetBlend(plat::SOLIDBLEND);
    if (LetterBoxHeight > 0) {
        // A screen 600 high with a band of 400 gets bars of 100, at 0 and at 500.
        const int bar = (ScreenHeight - LetterBoxHeight) / 2;
        plat::SetColor(0, 0, 0);
        plat::DrawRect(0, 0, static_cast<float>(ScreenWidth), static_cast<float>(bar));
        plat::DrawRect(0, static_cast<float>(ScreenHeight - bar), static_cast<float>(ScreenWidth),
                       static_cast<float>(bar));
        plat::SetColor(255, 255, 255);
    }
    return 1;
}
