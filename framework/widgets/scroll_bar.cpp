/*
 * Keeps a slider's pixel position and a value between 0 and ValueMax in step, and draws the
 * result. An arrow click changes ValuePrecise first and derives SliderPosition through
 * SliderSetPosition; a drag goes the other way, moving SliderPosition and deriving the value
 * through ValueCalc. Both paths round into Value and end in DisableButtons. SetArrows places its
 * buttons from X, Y, Size and the slider picture, so these have to be set before it is called;
 * later moves go through SetCoords.
 */
#include "framework/widgets/scroll_bar.h"

#include <algorithm>

#include "framework/game.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/utilities.h"
#include "platform/graphics/graphics.h"

TScrollBarRef TScrollBar::Create(const TGameImageRef& slider, int size, double valueMax, float x,
                                 float y, int vertical) {
    auto s = std::make_shared<TScrollBar>();
    s->Slider = slider;
    s->Size = size;
    s->ValueMax = std::max(valueMax, 0.0);
    s->X = x;
    s->Y = y;
    s->Vertical = vertical;
    return s;
}

int TScrollBar::SliderLength() const {
    if (!Slider) return 0;
    return Vertical ? Slider->h : Slider->w;
}

int TScrollBar::SliderThickness() const {
    if (!Slider) return 0;
    return Vertical ? Slider->w : Slider->h;
}

// Both conversions scale by this length: a track of 200 with a slider of 40 leaves 160. It is
// negative when the slider is longer than the track, which ValueCalc and the clamp in Manage allow
// for.
int TScrollBar::Travel() const {
    return Size - SliderLength();
}

TButtonRef TScrollBar::Arrow(const String& name) const {
    return Menu ? Menu->FindButton(name) : nullptr;
}

int TScrollBar::SetArrows(const String& upName, const String& downName, int pressTimeMs) {
    Menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 0);
    Menu->AddQuickAuto(upName, u"");
    Menu->AddQuickAuto(downName, u"");
    UpName = upName;
    DownName = downName;
    auto up = Arrow(UpName);
    auto down = Arrow(DownName);
    for (const auto& b : {up, down}) {
        b->ClickDisabled = 0;
        b->MouseClickDuration = Game->CalcAnimLength(pressTimeMs);
    }
    // Centres the arrows across the slider: at X 100 with a slider 20 wide, an arrow 16 wide lands
    // at 102. Along the track they sit outside it, so with Y 50, Size 200 and height 16 they start
    // at 34 and 250.
    const int thickness = SliderThickness();
    if (Vertical) {
        for (const auto& b : {up, down}) b->x = X + static_cast<float>((thickness - b->w) / 2);
        up->y = Y - static_cast<float>(up->h);
        down->y = Y + static_cast<float>(Size);
    } else {
        for (const auto& b : {up, down}) b->y = Y + static_cast<float>((thickness - b->h) / 2);
        up->x = X - static_cast<float>(up->w);
        down->x = X + static_cast<float>(Size);
    }
    Menu->CalcCoords();
    Menu->StoreOriginalCoords();
    for (const auto& b : {up, down}) {
        b->ClickWhenDown = 1;
        b->SetupMouseRepeat(400, 100);
    }
    return DisableButtons();
}

int TScrollBar::SetBackground(const TGameImageRef& image, float x, float y) {
    Background = image;
    BackgroundX = x;
    BackgroundY = y;
    return 0;
}

// The offset is taken before X and Y are overwritten, and the arrows and background are shifted by
// it, so each keeps its own distance from the track.
int TScrollBar::SetCoords(float x, float y) {
    const float dx = x - X, dy = y - Y;
    X = x;
    Y = y;
    if (Menu)
        for (const auto& b : *Menu) b->MoveBy(dx, dy);
    BackgroundX += dx;
    BackgroundY += dy;
    return 0;
}

// The comparisons are exact, which suits arrow steps because Manage clamps them to precisely 0 or
// ValueMax. With a ValueMax of 0 both ends apply at once.
int TScrollBar::DisableButtons() {
    if (!Menu) return 0;
    if (auto up = Arrow(UpName); up && up->ImageDisabled) up->Disabled = ValuePrecise == 0 ? 1 : 0;
    if (auto down = Arrow(DownName); down && down->ImageDisabled)
        down->Disabled = ValuePrecise == ValueMax ? 1 : 0;
    return 0;
}

// With a travel of 160 and a ValueMax of 10, value 3 gives pixel 48. The value is not clamped
// here, so callers pass one within 0 to ValueMax.
int TScrollBar::SliderSetPosition(double value) {
    if (ValueMax == 0) {
        SliderPosition = 0;
        return 0;
    }
    SliderPosition = ccRound(static_cast<float>(Travel() / ValueMax * value));
    return 0;
}

// Inverse of SliderSetPosition: at 16 pixels per unit, position 44 gives 2.75. ValuePrecise keeps
// the fraction while Value becomes 3, and the slider does not snap to whole values.
int TScrollBar::ValueCalc() {
    // A track no longer than the slider has no travel to divide by: the value is 0.
    if (ValueMax == 0 || Travel() <= 0)
        ValuePrecise = 0;
    else
        ValuePrecise = SliderPosition / (Travel() / ValueMax);
    return ValueRound();
}

int TScrollBar::ValueRound() {
    Value = ccRound(static_cast<float>(ValuePrecise));
    return 0;
}

// The leading edges count as inside and the far edges as outside. The slider's current position is
// included, so the hit area travels with it.
bool TScrollBar::PointerOverSlider(int mx, int my) const {
    if (!Slider) return false;
    const auto fx = static_cast<float>(mx), fy = static_cast<float>(my);
    const auto sw = static_cast<float>(Slider->w), sh = static_cast<float>(Slider->h);
    const auto pos = static_cast<float>(SliderPosition);
    if (Vertical) return X <= fx && fx < X + sw && Y + pos <= fy && fy < Y + pos + sh;
    return Y <= fy && fy < Y + sh && X + pos <= fx && fx < X + pos + sw;
}

int TScrollBar::Manage() {
    if (Menu) {
        Menu->Manage(0, 0);
        auto up = Arrow(UpName);
        auto down = Arrow(DownName);
        if (up && up->Clicked && ValuePrecise > 0) {
            // A step larger than what is left stops at the end: 0.4 less a step of 1 becomes 0.
            ValuePrecise = std::max(ValuePrecise - ValueStep, 0.0);
            ValueRound();
            SliderSetPosition(ValuePrecise);
            DisableButtons();
        }
        if (down && down->Clicked && ValuePrecise < ValueMax) {
            ValuePrecise = std::min(ValuePrecise + ValueStep, ValueMax);
            ValueRound();
            SliderSetPosition(ValuePrecise);
            DisableButtons();
        }
    }
    // Fading comes before the two refreshes below, so a hovered or dragged slider stays at full
    // GlowMax instead of flickering a step lower.
    if (SliderGlow > 0) {
        SliderGlow -= GlowSpeed * Delta;
        if (SliderGlow <= 0) SliderGlow = 0;
    }
    const int mx = Game->Mouse->x, my = Game->Mouse->y;
    const bool over = PointerOverSlider(mx, my);
    if (FixedGlowOnMO == 1 && over) SliderGlow = GlowMax;
    // SliderSelected still holds the previous tick's state here, because the button is evaluated
    // further down.
    if (SliderSelected == 1) SliderGlow = GlowMax;
    const float along = static_cast<float>(Vertical ? my : mx);
    const float start = Vertical ? Y : X;
    if (Game->Mouse->GetMb() == 0) {
        SliderSelected = 0;
    } else if (SliderSelected == 0) {
        if (over) {
            SliderSelected = 1;
            // Remembers where the slider was grabbed so that it does not jump: pointer 110, track
            // start 50 and position 48 give 12. With the pointer at 120 the next position is 120 -
            // 50 - 12 = 58.
            SliderOffset = static_cast<int>(along - (start + static_cast<float>(SliderPosition)));
        }
    } else {
        SliderPosition = static_cast<int>(along - start - static_cast<float>(SliderOffset));
        // The outer limit is 0, so a negative travel still leaves the slider at the track's start.
        SliderPosition = std::max(std::min(SliderPosition, Travel()), 0);
        ValueCalc();
        DisableButtons();
    }
    return 0;
}

int TScrollBar::Draw() {
    if (Background && Background->image)
        plat::DrawImage(Background->image, BackgroundX, BackgroundY, 0);
    if (Menu) Menu->Draw(0, 0);
    if (!Slider || !Slider->image) return 0;
    const float shift = static_cast<float>(SliderPosition) * Scale;
    const float sx = Vertical ? X : X + shift;
    const float sy = Vertical ? Y + shift : Y;
    plat::SetScale(Scale, Scale);
    plat::DrawImage(Slider->image, sx, sy, 0);
    // The glow is the same picture drawn again on top with light blending. Alpha, blend and scale
    // are put back afterwards because they would carry over into whatever is drawn next.
    if (SliderGlow > 0) {
        plat::SetBlend(plat::LIGHTBLEND);
        plat::SetAlpha(SliderGlow);
        plat::DrawImage(Slider->image, sx, sy, 0);
        plat::SetAlpha(1.0f);
        plat::SetBlend(plat::ALPHABLEND);
    }
    plat::SetScale(1.0f, 1.0f);
    return 0;
}

int TScrollBar::Kill() {
    Background.reset();
    Slider.reset();
    if (Menu) Menu->Kill();
    return 0;
}
