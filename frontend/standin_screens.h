// The base of the screens that stand in for one still to come: a backdrop with the name
// of the screen it stands for, one button, and the hand-back the real screen will do.
#pragma once

#include <memory>

#include "framework/screen.h"

// What the stand-ins are: a backdrop, a caption naming the screen, one button ("Back"
// unless a stand-in names another), and Escape or the button running GoBack.
class TStandInScreen : public TScreen {
public:
    // The caption drawn over the backdrop; empty: none.
    String Caption;

    int Load() override;
    int Start() override;
    int Logic() override;
    int Draw() override;
    virtual int GoBack() = 0;

protected:
    // The picture name of the one button.
    virtual const char16_t* ButtonName() const { return u"back"; }
};

