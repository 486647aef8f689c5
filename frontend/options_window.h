// The options pop-up: the music, sound and speech volume sliders, the full-screen box,
// the credits page and the OK button. It opens over whatever screen is current, darkens
// that screen and takes the input until it closes; closing writes the config store.
#pragma once

#include <memory>

#include "framework/game_image.h"
#include "studio/slider.h"

class TOptionsWindow {
public:
    // 1 while the window is open.
    int Active = 0;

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
};

// The one options pop-up of the game; never empty.
extern std::shared_ptr<TOptionsWindow> OptionsWindow;
