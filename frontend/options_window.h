// The options pop-up: the music, sound and speech volume sliders, the full-screen box,
// the credits page and the OK button. It opens over whatever screen is current, darkens
// that screen and takes the input until it closes; closing writes the config store.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "framework/game_image.h"
#include "framework/widgets/menu.h"
#include "studio/slider.h"

class TOptionsWindow {
public:
    // The pages of the window.
    static constexpr int kMainPage = 0;
    static constexpr int kCreditsPage = 1;
    // How long the window takes to fade in and out.
    static constexpr int kFadeMs = 250;
    // The darkening of the screen behind the window, fully faded in.
    static constexpr float kDarkenAlpha = 0.7f;
    // The window's picture and where it sits: centred on the 1024 x 768 screen.
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 480;
    static constexpr int kX = (1024 - kWidth) / 2;
    static constexpr int kY = (768 - kHeight) / 2;

    // 1 while the window is open (also while it fades out).
    int Active = 0;
    int Page = kMainPage;
    // 0 (closed) to 1 (fully shown); falls back to 0 once closing starts.
    float Fade = 0.0f;
    int Closing = 0;

    TGameImageRef Background;
    // Music, sound and speech, top to bottom.
    QMSliderRef MusicSlider;
    QMSliderRef SoundSlider;
    QMSliderRef SpeechSlider;
    // The main page's "FULLSCREEN", "CREDITS" and "OK" buttons.
    TMenuRef Menu;
    // The credits page's "BACK" button.
    TMenuRef CreditsMenu;

    // Builds the window's controls and takes its pictures; call once before Show.
    int Load();
    // Opens the window on its main page; with playSound 1 the opening sound plays.
    int Show(int playSound);
    // One tick: the controls, the sparkles, the fade; closes on OK or Escape. Nothing
    // while closed.
    int Logic();
    // Nothing while closed; else the screen darkened (black up to 0.7 alpha, faded with
    // the window) and the window on top.
    int Draw();
    // Closes the window and writes the config store; nothing when already closed.
    int Close();
    // The black drawn over the screen behind the window this frame.
    float DarkenAlpha() const { return kDarkenAlpha * Fade; }

private:
    // Whether each slider was held last tick, and the value last written to the settings.
    std::array<int, 3> held_{};
    std::array<int, 3> saved_{};
    std::function<int()> oldSparkles_;
    int oldIgnoreEscapeKey_ = 0;
    // Ticks into the fade: up to the fade's length while opening, down to 0 while closing.
    float fadeTicks_ = 0.0f;

    int ManageSliders();
    // Writes a slider's value through the game object's setter once it differs from the
    // value last saved.
    void SaveVolume(size_t index);
    void ManageMainPage();
    void ManageCreditsPage();
    void Finish();
    void DrawMainPage();
    void DrawCreditsPage();
};

// The one options pop-up of the game; never empty.
extern std::shared_ptr<TOptionsWindow> OptionsWindow;
