/*
 * Runs the options pop-up as a small state machine driven by Logic and Draw. Show saves the game's
 * Escape flag and the pointer's sparkle hook, installs its own, and copies the game's volumes into
 * the sliders. Each tick then moves the fade and handles the page that is showing. Closing comes
 * in two stages: Close saves the settings and starts the fade-out, and Finish puts the saved flag
 * and hook back once the fade reaches 0. The volume rows are handled through one table, whose
 * order also indexes held_ and saved_.
 */
#include "frontend/options_window.h"

#include "framework/bitmap_font.h"
#include "framework/draw_helpers.h"
#include "framework/game.h"
#include "framework/image_bank.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/widgets/button_builders.h"
#include "framework/widgets/dialog.h"
#include "framework/widgets/widget_sound.h"
#include "platform/graphics/graphics.h"
#include "resources/config_store.h"
#include "studio/pointer_sparkles.h"

std::shared_ptr<TOptionsWindow> OptionsWindow = std::make_shared<TOptionsWindow>();

namespace {

// One volume row: its slider, its label and the game object's setting.
struct VolumeRow {
    QMSliderRef TOptionsWindow::*slider;
    const char16_t* label;
    int TGame::*value;
    int (TGame::*set)(int, int);
};
// Top to bottom on the window. held_ and saved_ have three entries matched by position, so a new
// row here needs those arrays made larger, and the full-screen row, fixed at row 3, moved down.
const std::array<VolumeRow, 3> kVolumeRows = {{
    {&TOptionsWindow::MusicSlider, u"Music", &TGame::MusicVolume, &TGame::MusicSetVolume},
    {&TOptionsWindow::SoundSlider, u"Sound", &TGame::SoundVolume, &TGame::SoundSetVolume},
    {&TOptionsWindow::SpeechSlider, u"Speech", &TGame::SpeechVolume, &TGame::SpeechSetVolume},
}};

// The layout inside the window.
constexpr int kTitleY = TOptionsWindow::kY + 80;
constexpr int kLabelX = TOptionsWindow::kX + 70;
constexpr int kSliderX = TOptionsWindow::kX + 300;
constexpr int kFirstRowY = TOptionsWindow::kY + 150;
constexpr int kRowGap = 56;
constexpr int kSliderHeight = 24;
constexpr int kMarkerHeight = 32;
constexpr int kCheckSize = 36;
constexpr int kButtonsY = TOptionsWindow::kY + 392;
constexpr int kButtonGap = 40;

// The top of a row's slider. With kY at 144 the first row is at 294, and row 3, the full-screen
// box, at 294 + 3 * 56 = 462.
int RowY(int row) {
    return kFirstRowY + row * kRowGap;
}

// A row label's vertical middle is the middle of its slider.
float RowMiddle(int row) {
    return static_cast<float>(RowY(row) + kSliderHeight / 2);
}

// Buttons fade with the window, so every one draws with its own alpha.
void UseAlpha(const TMenuRef& menu) {
    for (const auto& b : *menu)
        if (b) b->UseAlpha = 1;
}

// target gives null when the hook is empty or holds something other than a plain function pointer,
// such as a lambda, so those count as other sparkles.
bool SparklesInstalled(const std::function<int()>& hook) {
    auto* const target = hook.target<int (*)()>();
    return target && *target == &PointerParticles;
}

// Left-aligned at x, its middle at y; centred on x with centre 1. Dark brown, to read
// on the window's light paper.
void DrawLabel(const TBitmapFontRef& font, const String& text, float x, float y, int centre) {
    if (!font) return;
    plat::SetColor(90, 55, 25);
    font->Draw(text, x, y, centre, 0, 1, 1, 0, 1);
    plat::SetColor(255, 255, 255);
}

}  // namespace

int TOptionsWindow::Load() {
    Active = 0;
    Closing = 0;
    Fade = 0.0f;
    Page = kMainPage;
    Background = TGameImage::Create(Game->ImagePath + u"backgroundpopup.png", -1, 0);
    for (size_t i = 0; i < kVolumeRows.size(); ++i) {
        const int y = RowY(static_cast<int>(i));
        // The last argument shifts the marker by (24 - 32) / 2 = -4, so the taller marker is
        // centred on the bar.
        this->*kVolumeRows[i].slider =
            QMSlider::CreateSpecial(u"slider", u"marker", kSliderX, y, 0, kVolumeRows[i].label, 5,
                                    u"slider2", (kSliderHeight - kMarkerHeight) / 2);
    }
    Menu = MakeDialogMenu();
    zqAddCheckButtonV2(Menu, Game->FullScreen, u"FullScreen");
    Menu->AddQuick(u"credits", u"Credits");
    Menu->AddQuick(u"ok", u"OK");
    const TButtonRef check = Menu->FindButton(u"FullScreen");
    // The box is 36 high against a slider's 24, so it starts 6 above the row's top, at 456, and
    // shares its middle with the row's label.
    check->MoveTo(static_cast<float>(kSliderX),
                  static_cast<float>(RowY(3) + (kSliderHeight - kCheckSize) / 2));
    const TButtonRef credits = Menu->FindButton(u"Credits");
    const TButtonRef ok = Menu->FindButton(u"OK");
    // The two buttons are centred as one block. With widths of 150 and 90 the block is 280 wide,
    // so Credits starts at 212 + 160 = 372 and OK at 372 + 190 = 562.
    const int pairWidth = credits->w + kButtonGap + ok->w;
    credits->MoveTo(static_cast<float>(kX + (kWidth - pairWidth) / 2),
                    static_cast<float>(kButtonsY));
    ok->MoveTo(credits->x + static_cast<float>(credits->w + kButtonGap),
               static_cast<float>(kButtonsY));
    ok->OKButton = 1;
    UseAlpha(Menu);
    CreditsMenu = MakeDialogMenu();
    CreditsMenu->AddQuick(u"back", u"Back");
    const TButtonRef back = CreditsMenu->FindButton(u"Back");
    back->MoveTo(static_cast<float>(kX + (kWidth - back->w) / 2), static_cast<float>(kButtonsY));
    back->OKButton = 1;
    UseAlpha(CreditsMenu);
    return 0;
}

int TOptionsWindow::Show(int playSound) {
    if (!Menu) Load();
    // Active is still 1 during the closing fade. Saving again on a Show made then would record the
    // window's own flag and hook as the ones to restore, and Finish would leave them installed for
    // good.
    if (Active == 0) {
        // The window takes Escape for itself while it is open.
        oldIgnoreEscapeKey_ = Game->IgnoreEscapeKey;
        Game->IgnoreEscapeKey = 1;
        oldSparkles_ = Game->Mouse->ParticleFunc;
        if (!PointerParticle && images) PointerParticle = images->Find(u"particle1");
        Game->Mouse->ParticleFunc = PointerParticles;
    }
    Active = 1;
    Closing = 0;
    Page = kMainPage;
    Fade = 0.0f;
    fadeTicks_ = 0.0f;
    for (size_t i = 0; i < kVolumeRows.size(); ++i) {
        const int value = (*Game).*kVolumeRows[i].value;
        (this->*kVolumeRows[i].slider)->SetValue(value);
        // The starting value counts as already saved, so opening and closing the window without
        // moving a slider calls no setter.
        saved_[i] = value;
        held_[i] = 0;
    }
    zqReloadCheckButtonV2(Menu, Menu->FindButton(u"FullScreen"), Game->FullScreen);
    Menu->ClearStates();
    CreditsMenu->ClearStates();
    if (playSound == 1) PlayPooledSound(FindBankSound(u"openwindow"));
    return 0;
}

int TOptionsWindow::Logic() {
    if (Active == 0) return 0;
    const float length = Game->CalcAnimLength(kFadeMs);
    // The controls are not managed from here on, so no button or slider reacts during the
    // fade-out.
    if (Closing) {
        // An Escape hit while the window fades out is used up here, so the screen
        // underneath does not take it once the window is gone.
        KeyHit(KEY_ESCAPE);
        // Counts down from wherever the opening got to: a window closed at Fade 0.4 fades out from
        // 0.4 instead of jumping to full first.
        fadeTicks_ -= Delta;
        Fade = length > 0.0f && fadeTicks_ > 0.0f ? fadeTicks_ / length : 0.0f;
        if (Fade <= 0.0f) Finish();
        return 0;
    }
    // Capped at the fade's length, so Fade stops at exactly 1. A length of 0 shows the window at
    // once and avoids the division.
    fadeTicks_ = fadeTicks_ + Delta >= length ? length : fadeTicks_ + Delta;
    Fade = length > 0.0f ? fadeTicks_ / length : 1.0f;
    if (Page == kCreditsPage)
        ManageCreditsPage();
    else
        ManageMainPage();
    return 0;
}

void TOptionsWindow::ManageMainPage() {
    ManageSliders();
    Menu->Manage(0, 0);
    if (Menu->Clicked(u"FullScreen")) {
        Game->ToggleFullScreen();
        // The box is redrawn from the state the game holds after the toggle, so it shows the mode
        // actually in force.
        zqReloadCheckButtonV2(Menu, Menu->FindButton(u"FullScreen"), Game->FullScreen);
    }
    if (Menu->Clicked(u"Credits")) {
        Page = kCreditsPage;
        CreditsMenu->ClearStates();
        // Leaves before the test below, so an Escape in the same tick cannot close the window
        // while the page changes.
        return;
    }
    if (Menu->Clicked(u"OK") || KeyHit(KEY_ESCAPE)) Close();
}

void TOptionsWindow::ManageCreditsPage() {
    CreditsMenu->Manage(0, 0);
    // Escape on the credits page goes back a page, as the back button does; a second
    // Escape closes the window.
    if (CreditsMenu->Clicked(u"Back") || KeyHit(KEY_ESCAPE)) {
        Page = kMainPage;
        Menu->ClearStates();
    }
}

// Acts on the change between two ticks: a held slider sets its volume live, and the tick in which
// held_ is still set but Manage reports 0 is the release, which saves it.
int TOptionsWindow::ManageSliders() {
    for (size_t i = 0; i < kVolumeRows.size(); ++i) {
        QMSlider& slider = *(this->*kVolumeRows[i].slider);
        const int holding = slider.Manage();
        if (holding) {
            // Heard at once; the settings file is written when the button lets go.
            ((*Game).*kVolumeRows[i].set)(slider.Value, 0);
        } else if (held_[i]) {
            SaveVolume(i);
            // Played after the new volume is set, so the click lets the player hear the level just
            // chosen.
            if (&slider == SoundSlider.get()) PlayPooledSound(FindBankSound(u"buttonclick"));
        }
        held_[i] = holding;
    }
    return 0;
}

// Compares with the last saved value, not the last live one: a slider dragged from 60 to 80 and
// back to 60 saves nothing.
void TOptionsWindow::SaveVolume(size_t index) {
    const int value = (this->*kVolumeRows[index].slider)->Value;
    if (value == saved_[index]) return;
    ((*Game).*kVolumeRows[index].set)(value, 1);
    saved_[index] = value;
}

// Only starts the closing. Active stays 1 until Logic has run the fade down and called Finish, so
// callers must keep calling Logic and Draw.
int TOptionsWindow::Close() {
    if (Active == 0 || Closing) return 0;
    Closing = 1;
    // A slider still held when the window closes keeps its value too.
    for (size_t i = 0; i < kVolumeRows.size(); ++i) {
        SaveVolume(i);
        held_[i] = 0;
    }
    ConfigIniUpdate();
    return 0;
}

// Undoes what Show installed. The test on the old hook must come before it is handed back and
// emptied.
void TOptionsWindow::Finish() {
    Fade = 0.0f;
    fadeTicks_ = 0.0f;
    Active = 0;
    Closing = 0;
    Page = kMainPage;
    TMousePointer& mouse = *Game->Mouse;
    // The sparkles stay when the screen underneath has its own.
    if (!SparklesInstalled(oldSparkles_) && mouse.ParticleList) mouse.ParticleList->Clear();
    mouse.ParticleFunc = oldSparkles_;
    oldSparkles_ = nullptr;
    Game->IgnoreEscapeKey = oldIgnoreEscapeKey_;
}

int TOptionsWindow::Draw() {
    if (Active == 0) return 0;
    ccDimScreen(DarkenAlpha());
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(Fade);
    if (Background) Background->Draw(static_cast<float>(kX), static_cast<float>(kY));
    if (Page == kCreditsPage)
        DrawCreditsPage();
    else
        DrawMainPage();
    plat::SetAlpha(1.0f);
    plat::SetColor(255, 255, 255);
    return 0;
}

void TOptionsWindow::DrawMainPage() {
    DrawLabel(BitMapFont45, u"Options", static_cast<float>(kX + kWidth / 2),
              static_cast<float>(kTitleY), 1);
    for (size_t i = 0; i < kVolumeRows.size(); ++i) {
        // Set again before each label and slider, so an alpha changed by one draw cannot carry
        // over to the next.
        plat::SetAlpha(Fade);
        DrawLabel(BitMapFont25, kVolumeRows[i].label, static_cast<float>(kLabelX),
                  RowMiddle(static_cast<int>(i)), 0);
        plat::SetAlpha(Fade);
        (this->*kVolumeRows[i].slider)->Draw();
    }
    plat::SetAlpha(Fade);
    DrawLabel(BitMapFont25, u"Full Screen", static_cast<float>(kLabelX), RowMiddle(3), 0);
    Menu->SetAlpha(Fade);
    Menu->Draw(0, 0);
}

void TOptionsWindow::DrawCreditsPage() {
    // Looked up by name on each draw; if the bank has no such picture, the page shows only its
    // Back button.
    const TGameImageRef credits = images ? images->Find(u"credits") : nullptr;
    if (credits) credits->Draw(static_cast<float>(kX + kWidth / 2), static_cast<float>(kY + 228));
    CreditsMenu->SetAlpha(Fade);
    CreditsMenu->Draw(0, 0);
}
