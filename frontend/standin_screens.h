// A stand-in for the farm-ranking screen until that screen comes: it shows a plain
// backdrop with the name of the screen it stands for and a "Back" button, hands back
// exactly as the real screen will (Escape or the button), and does nothing else.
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

// The farm ranking: back to the level screen with the next song.
class TCompetitionStandIn : public TStandInScreen {
public:
    TCompetitionStandIn() { Caption = u"Farm Ranking"; }
    int GoBack() override;
};

extern std::shared_ptr<TCompetitionStandIn> CompetitionScreen;
