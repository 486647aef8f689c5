// What the farm needs of the in-level interface (the tool bar, the seed menu, the pause
// menu and its particles). The interface sits above the farm and implements this; it
// installs itself in `TGameInterface::Current` while a level screen is loaded. Unset
// means no interface: no pause menu, no screenshot, no tool bar to light.
#pragma once

#include <memory>

#include "framework/widgets/button.h"
#include "framework/widgets/menu.h"

class TGameInterface {
public:
    virtual ~TGameInterface() = default;

    // The in-game tool bar with the check buttons "move", "remove" and "shovel".
    virtual TMenuRef MainMenu() = 0;
    // The seeds button and whether the seed menu is open.
    virtual TButtonRef CropsButton() = 0;
    virtual int ShowCropsMenu() = 0;
    // 1 while the pause menu is open.
    virtual int PauseMenuActive() = 0;
    // 1 while a screenshot is being taken: the queue marks are not drawn then.
    virtual int TakeTheScreenshot() = 0;
    // 1 when the last frame drew the interface (the tool bar, the HUD bar) at the screen
    // point: a press there is the interface's, never the field's.
    virtual int CoversPoint(int /*x*/, int /*y*/) { return 0; }
    // The reward burst when a third equal good of code 7 or higher reaches the barn.
    virtual int CreateComboParticle(float x, float y, int amount) = 0;
    // The free mode's side quest: a window was answered (the tool bar comes back, the
    // click and Escape are used up); an order was accepted (the HUD drops in with its
    // lines); the rank announcement's yes (the fade to the farm ranking).
    virtual int DoJustMadeSelectionCode() { return 0; }
    virtual int UpdateFreeModeHudDropPosition() { return 0; }
    virtual int FadeToCompetition() { return 0; }

    static std::shared_ptr<TGameInterface> Current;
};
