// The tips pop-up, for now its frame: the panel, the banner, the header and the close
// button; the pages of tips come with the messages.
#pragma once

#include <memory>

#include "framework/game_image.h"
#include "framework/widgets/button.h"

class TTipsWindow {
public:
    int Active = 0;
    TButtonRef btnClose;
    TGameImageRef Background;

    // Builds the close button; the level's music is not faded with the screen.
    int Load();
    // Opens the window; with playSound 1 "openwindow" plays.
    int Show(int playSound);
    // Nothing while closed; Escape (with the escape sound) or the button closes it.
    int Logic();
    // Nothing while closed.
    int Draw();
};

extern std::shared_ptr<TTipsWindow> TipsWindow;
