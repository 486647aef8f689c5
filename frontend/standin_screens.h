// The stand-in for the trophy room until that screen comes: it shows a plain backdrop with the name
// of the screen it stands for and a "Back" button, hands back exactly as the real screen will
// (Escape or the button), and does nothing else.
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

// The trophy room's way back: 1 (or any other value) the title screen, 2 the same
// level, 3 the campaign's next entry.
class TTrophyRoomStandIn : public TStandInScreen {
public:
    TTrophyRoomStandIn() { Caption = u"Trophy Room"; }
    int ReturnScreen = 1;

    // Fades out over 500 ms towards where ReturnScreen says, every channel stopped.
    int GoBack() override;
};

extern std::shared_ptr<TTrophyRoomStandIn> TrophyRoomScreen;
