// The tips pop-up of the pause menu: nine pages, each a title, a few lines and a farm
// scene, turned with the previous and next buttons, round from the last to the first.
#pragma once

#include <memory>

#include "framework/game_image.h"
#include "framework/game_sound.h"
#include "framework/widgets/button.h"

class TTipsWindow {
public:
    static constexpr int kPages = 9;
    // The buttons' top edge, near the panel's bottom, and the gap between them.
    static constexpr int kButtonTop = 550;
    static constexpr int kButtonGap = 15;
    // The page title under the banner, the body below it and the scene's centre; the body's
    // last line runs over the scene's open sky, and the scene ends above the buttons.
    static constexpr int kTitleTop = 222;
    static constexpr int kBodyTop = 260;
    static constexpr int kSceneY = 420;

    int Active = 0;
    // The page shown, 0 to kPages - 1; it stays where the player left it.
    int Page = 0;
    TButtonRef btnClose;
    TButtonRef btnPrev;
    TButtonRef btnNext;
    TGameImageRef Background;
    // The page turns' sounds, the window's own copies: the start-up sound bank does not
    // hold them, and a sound the bank lacks is a fatal error.
    std::shared_ptr<TGameSound> SoundPrev;
    std::shared_ptr<TGameSound> SoundNext;

    // Builds the buttons and loads the page-turn sounds; the level's music is not faded with the
    // screen.
    int Load();
    // Opens the window; with playSound 1 "openwindow" plays.
    int Show(int playSound);
    // Nothing while closed; Escape (with the escape sound) or the close button closes it,
    // previous and next turn the page with wrap-round.
    int Logic();
    // Nothing while closed.
    int Draw();

private:
    // The page's scene, title and body.
    int DrawPage();
};

extern std::shared_ptr<TTipsWindow> TipsWindow;
