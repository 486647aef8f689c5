// The studio's loading screen: a background, a progress bar (fill over an optional
// empty picture, an optional picture for the full bar), an optional text picture, and
// an owner's draw and kill hooks. Loading code runs inside one draw and advances the
// bar with MoveBar, which steps, draws the whole screen and flips.
//
// This game has no click-here button: once loading is done the start-up hands over
// to the title screen itself.
#pragma once

#include <functional>
#include <memory>

#include "framework/loading_bar.h"
#include "framework/screen.h"

class QMLoadingScreen : public TScreen {
public:
    QMLoadingScreen();

    TLoadingBarRef LoadingBar;
    int Finished = 0;
    plat::ImagePtr LoadingTextImage;
    int LoadingX = 0;
    int LoadingY = 0;
    int DrawLoadingTextImage2 = 0;
    plat::ImagePtr LoadingTextImage2;
    std::function<int()> CustomDrawFunction;
    std::function<int()> CustomKillFunction;

    int Kill() override;
    // Moves on at once: a fade-out towards Destination.
    int Logic() override;
    int Draw() override;

    // Picture names, each may be empty; the bar's empty and final pictures are the bar
    // name with "empty." and "final." in place of its dot, read when they exist.
    virtual int SpecialLoad(const String& background, const String& bar, const String& text);
    virtual int SetSteps(int n);
    virtual int DrawLoading(int mode);
    virtual int Progress();
    virtual int MoveBar();
};

// The one loading screen.
extern std::shared_ptr<QMLoadingScreen> LoadingScreen;
