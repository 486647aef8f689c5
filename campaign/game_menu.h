// The pause menu: the dark overlay with the panel, the header and the column of
// buttons (resume, options, trophy room, screenshot, tips, back to the title, and in
// free mode the farm ranking on top). It fades in and out over 200 ms and reports the
// button chosen in a tick in Selected; the interface carries the choice out. It is a
// screen only for its button menu and is never made the current screen.
#pragma once

#include <memory>

#include "framework/animation.h"
#include "framework/game_image.h"
#include "framework/game_sound.h"
#include "framework/screen.h"
#include "framework/widgets/menu.h"

class TGameMenu : public TScreen {
public:
    // The result codes in Selected.
    static constexpr int kResume = 1;
    static constexpr int kTrophyRoom = 2;
    static constexpr int kScreenshot = 3;
    static constexpr int kOptions = 4;
    static constexpr int kTips = 5;
    static constexpr int kBackToMenu = 6;
    static constexpr int kCompetition = 7;
    static constexpr int kFadeMs = 200;
    static constexpr float kDim = 0.7f;

    TGameMenu();
    ~TGameMenu() override;

    int Active = 0;
    int MouseState = 0;
    std::shared_ptr<TGameSound> DeactivateSound;
    std::shared_ptr<TAnimation> FadeIn;
    std::shared_ptr<TAnimation> FadeOut;
    int X = 0, Y = 0;
    int orgX = 0, orgY = 0;
    int Selected = 0;
    // The panel behind the buttons ("backgroundpopup"), centred.
    TGameImageRef Panel;

    int Load() override;
    int Kill() override;
    // 1 while no fade-out runs; 0 while it runs and on the tick it ends.
    int Logic() override;
    // 1 when it drew.
    int Draw() override;

    virtual int PositionMenu();
    virtual int ProcessMenu();
    virtual int Show();
    virtual int Hide();

    // The button menu as the menu class (the screen holds it as its menu).
    TMenuRef Buttons() const { return std::dynamic_pointer_cast<TMenu>(Menu); }
    // The content's opacity this frame: 1 shown, rising in the fade-in, falling in the
    // fade-out (linear).
    float ContentAlpha() const;
    // The dimming's opacity this frame.
    float DimAlpha() const;
};
