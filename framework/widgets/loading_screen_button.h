// The loading screen's click-here button: the framework screen asks for a button through
// its maker, and this one is an ordinary interface button. The program installs the
// maker once at start.
#pragma once

#include "framework/loading_screen.h"
#include "framework/widgets/button.h"

class TLoadingScreenButton : public TClickHereButton {
public:
    TButtonRef Button = std::make_shared<TButton>();

    int Load(const String& picture, const String& overPicture, const String& overSound,
             const String& clickSound, int frameWidth, int frameHeight, int frames) override;
    int CentreX(int top) override;
    // The button's own Manage; Enter clicks it while OKButton is set.
    int Manage() override;
    int SimulateClick() override;
    int Draw() override;
    int Kill() override;
};

// Makes the loading screen build its click-here button as a TLoadingScreenButton.
void InstallLoadingScreenButton();
