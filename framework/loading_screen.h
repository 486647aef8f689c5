// The framework's loading screen: a background, a centred "loading" picture, a loading
// bar and an optional click-here button. A loader advances and draws it between chunks
// of work; when the work is done it leaves by a screen fade to its destination, at once
// or after the player clicks.
#pragma once

#include <functional>
#include <memory>

#include "framework/loading_bar.h"
#include "framework/screen.h"

// What the loading screen asks of the interface layer's button. The button class stands
// above the framework, so the interface layer hands the screen a maker for it.
class TClickHereButton {
public:
    virtual ~TClickHereButton() = default;

    int Clicked = 0;
    int OKButton = 0;

    virtual int Load(const String& picture, const String& overPicture, const String& overSound,
                     const String& clickSound, int a, int b, int c) = 0;
    // Centred horizontally with its top at the given height.
    virtual int CentreX(int top) = 0;
    virtual int Manage() = 0;
    virtual int SimulateClick() = 0;
    virtual int Draw() = 0;
    virtual int Kill() = 0;
};

class TLoadingScreen : public TScreen {
public:
    // Makes the click-here button. The program installs the interface layer's
    // (InstallLoadingScreenButton, framework/widgets/loading_screen_button.h); unset, no
    // button is made and the screen leaves as soon as it is done.
    static std::function<std::shared_ptr<TClickHereButton>()> ButtonMaker;

    std::shared_ptr<TLoadingBar> LoadingBar = std::make_shared<TLoadingBar>();
    std::shared_ptr<TClickHereButton> ClickHereButton;
    int Finished = 0;
    plat::ImagePtr LoadingTextImage;
    int LoadingX = 0, LoadingY = 0;
    int DrawLoadingTextImage2 = 0;
    plat::ImagePtr LoadingTextImage2;
    std::function<int()> CustomDrawFunction;
    std::function<int()> CustomKillFunction;
    // 1: Escape goes to the framework's key handling; 0: Escape counts as a click here.
    int EscapeCloses = 1;
    int FadeMusic = 0;

    int Start() override;
    int Kill() override;
    // Leaves by a fade-out at once without a button, else once the player clicks.
    int Logic() override;
    int Draw() override;
    // Background, bar (with its "empty." and "final." companions when they exist) and
    // the centred text picture, all from Game.ImagePath.
    virtual int SpecialLoad(const String& background, const String& bar, const String& text);
    virtual int SetSteps(int count);
    virtual int SetClickHereButton(const String& picture, const String& overPicture,
                                   const String& overSound, const String& clickSound, int top);
    // Mode 0 draws the text picture into the frame; any other mode draws a frame of its
    // own (cleared, the picture while music is on, the pointer) and flips it.
    virtual int DrawLoading(int mode);
    // One step of the bar; from the last step on, pending input is dropped.
    virtual int Progress();

private:
    int Leave();
};
