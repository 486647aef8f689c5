// The play controller: the farm, the heroine and the farm's windows while a level is
// played. Its play comes with the farm itself; until then it keeps its state and its
// steps do nothing.
#pragma once

#include <memory>

class TFarmplay {
public:
    static constexpr int dizeStatePlaying = 0;
    static constexpr int dizeStateMovingObjects = 1;
    static constexpr int dizeStateShop = 2;
    static constexpr int dizeStateBeforeLevel = 3;
    static constexpr int dizeStateSpellbook = 4;
    static constexpr int dizeStateAskWhatToMove = 5;
    static constexpr int dizeStateAfterLevel = 6;
    static constexpr int dizeStateFailedLevel = 7;
    static constexpr int dizeStateShowingMessage = 8;
    static constexpr int dizeStateCustomerListWindow = 9;
    static constexpr int dizeStateDeleteItem = 10;
    static constexpr int dizeStateAskDeleteItem = 11;

    virtual ~TFarmplay() = default;

    int dizeState = dizeStatePlaying;
    // 1 once the level clock has run out; the level start clears it.
    int failedLevel = 0;

    virtual int Logic() { return 0; }
    virtual int Draw() { return 0; }
    virtual int DrawWindowsAfterGUI() { return 0; }
    virtual int IsMovingObjects() { return dizeState == dizeStateMovingObjects ? 1 : 0; }
    // The money one product brings (codes 1 to 13, big products 101 to 113; 0 for any
    // other code).
    virtual int GetScoreForItem(int product, int checkSideQuest, int skipSideQuest);
};
using TFarmplayRef = std::shared_ptr<TFarmplay>;
