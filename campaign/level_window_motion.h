// What the four level windows (level start, level complete, level failed and the
// customer list) share: each drops in from above the screen, lands on the screen centre
// with "windowland", bounces once and settles, runs its own timeline once at rest, and
// one picture button (or Enter, Space, Escape) closes it. Each window keeps its own
// constants and the order of its steps; this base only holds the fields and the pieces
// the windows put together.
#pragma once

#include <initializer_list>
#include <memory>

#include "campaign/level_windows.h"
#include "campaign/running_game.h"
#include "framework/animation.h"
#include "framework/widgets/menu.h"
#include "platform/core/string.h"
#include "studio/picture_slots.h"

class TFarmplay;
class TGameChannel;
class TLevelData;
class TLevelProgress;
class TSaveData;

class TLevelWindowMotion : public TPlayerWindow {
public:
    // The falling speed gained at every fall step, whatever the tick's share.
    static constexpr float kFallSpeedIncrease = 0.0275f;
    static constexpr float kFallStartSpeed = 3.5f;
    // The bounce always starts at this speed upwards, however fast the window landed.
    static constexpr float kBounceSpeed = -0.95f;
    // Above the screen: where a window waits before its first fall step.
    static constexpr float kHiddenY = -200.0f;

    // 1 while the window is open.
    int active = 0;
    TMenuRef Menu;
    std::shared_ptr<TAnimation> ShowAnimation;
    int doMenuFalling = 0;
    int fallStep = 0;
    // The window's centre; every element is placed relative to (512, fallMenuY).
    float fallMenuY = 0;
    int WindowBounced = 0;
    float FallDropIncrease = 0;
    float prevFallMenuY = 0;

    int Active() override { return active; }
    int Logic() override;
    int Draw() override;

    virtual int LogicFalling();
    virtual int LogicAnimation();
    virtual int LogicMenu();
    virtual int DrawBackground() { return 0; }
    virtual int DrawContents() { return 0; }
    virtual int DrawMenu();

protected:
    struct Layout {
        // The play controller's state while the window is open.
        int state;
        // The one button, its picture and its name.
        const char16_t* button;
        // The button's top relative to fallMenuY while the window is shown.
        float buttonTop;
        // Where the first fall step puts the window.
        float fallStartY;
    };
    explicit TLevelWindowMotion(const Layout& layout) : layout_(layout) {}

    // A new menu with the window's one button as its OK button (Enter and Space press
    // it); the previous menu, if any, emptied. Returns the button.
    TButtonRef BuildMenu();
    // The motion part of opening: open, the state entered and the tool bar locked, the
    // timeline of these phases started, the window above the screen.
    void OpenWindow(std::initializer_list<int> phases, int falling);
    // The motion part of closing: closed, play resumed, the tool bar unlocked.
    void CloseWindow();
    // The window's state and the tool bar's lock asserted again while open.
    void AssertOpen();
    // The in-game interface's "menu" button, which the interface keeps alive while a
    // level window is up, opens the pause menu over the window.
    void PauseMenuButton();
    // 1 when the button was clicked or Escape hit this tick.
    int CloseAsked();
    // Runs once the window has settled; nothing more by default.
    virtual void CameToRest() {}
    // Each tick at rest after the timeline's step; nothing by default.
    virtual void AtRestStep() {}
    // 0 when this tick's click and keys must not reach the button; 1 by default.
    virtual int ClickMayPass() { return 1; }
    // What closing by the button or Escape does after Hide; nothing by default.
    virtual void ClosedByPlayer() {}
    // Drawn over the window and its button; nothing by default.
    virtual void DrawOverWindow() {}
    // Runs when the timeline has finished (and has been released).
    virtual void TimelineEnded() {}

    static bool FadeRunning();
    static std::shared_ptr<TGameChannel> PlaySound(const char16_t* name);

    const Layout layout_;
};

// What the windows read and change of the running game; each is null without it.
TFarmplay* WindowFarm();
TLevelData* WindowLevelData();
TLevelProgress* WindowLevelProgress();
// 1 in free mode, where no level window opens.
// The game text of the key, empty without the table.
// The picture of a slot; none without the slots.
// Draws a picture slot at (x, y) with that scale, the scale set back to 1 after.
void DrawWindowPicture(const std::shared_ptr<class QMImage>& picture, float x, float y,
                       float scaleX = 1.0f, float scaleY = 1.0f);
// Stops the heroine's sowing, delete, digging and spell pointers, in that order.
void TurnOffPointerModes();
// The heroine forgets the targets she was about to walk to.
void EmptyHeroineQueue();
// The level screen's fade-out of FADE_SPEED towards the destination, its logic running
// on meanwhile.
void FadeOutTowards(const std::shared_ptr<class TScreen>& destination);
// The play shell opens the campaign entry at the campaign index once, next tick.
void SetNextCampaignScreen();
