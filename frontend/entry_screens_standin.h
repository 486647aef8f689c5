// The stand-in for the campaign's bonus-game screen until that screen comes: it names
// what it stands for, has one "Continue" button and, on it (or Escape), hands the
// campaign back exactly as the real screen will, and does nothing else. The campaign
// list reaches it through its screen hook.
#pragma once

#include <memory>

#include "frontend/standin_screens.h"

// The bonus selling game: closing it pays its takings (none here), empties the stock
// kept for it and moves the campaign on.
class TBonusGameStandIn : public TStandInScreen {
public:
    int GameNumber = 0;
    int Takings = 0;

    int Init(int n);
    int GoBack() override;

protected:
    const char16_t* ButtonName() const override { return u"continue"; }
};

extern std::shared_ptr<TBonusGameStandIn> BonusGameScreen;
