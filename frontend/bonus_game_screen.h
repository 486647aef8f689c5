// The screen of the bonus sale between two chapters. The campaign's bonus entry tells it
// the sale's number (Init); entering it releases no picture, so the farm's pictures stay
// for the level that follows. Escape ends the sale as its close does.
#pragma once

#include <memory>

#include "framework/screen.h"
#include "frontend/bonus_game.h"

class TBonusGameScreen : public TScreen {
public:
    int GameNumber = 0;
    std::shared_ptr<TBonusGame> BonusGame;

    // A new sale of number n.
    int Init(int n);
    int Load() override;
    int Start() override;
    int Logic() override;
    int Draw() override;
    int SetEscDestination() override;
};

extern std::shared_ptr<TBonusGameScreen> BonusGameScreen;
