// The free mode's side quest, as far as the play controller steps and asks it. For now
// it holds its state; no quest letter, quest or news runs yet.
#pragma once

#include <array>
#include <memory>

#include "framework/animation.h"

// One side quest: the goods it still needs, by goods entry.
class TQuest {
public:
    struct Goods {
        int count = 0;  // still needed
    };
    static constexpr int kGoods = 28;

    virtual ~TQuest() = default;

    std::array<Goods, kGoods> numGoods{};
    int finished = 0;
    // The quest's length in milliseconds; currTime counts it down.
    int time = 0;
    std::shared_ptr<TAnimation> currTime;

    // The goods entry of a product code (big products included), -1 for none.
    static int GetQuestItemID(int product);
};
using TQuestRef = std::shared_ptr<TQuest>;

class TSideQuest {
public:
    virtual ~TSideQuest() = default;

    // 0 waiting for a quest, 1 waiting for the player's answer, 3 playing one; the
    // other states show a letter, the quest details or the results.
    int questState = 0;
    TQuestRef quest;
    std::shared_ptr<TAnimation> countdownToNextQuest;

    virtual int Clear();
    virtual int Logic();
    virtual int Draw();
    // 1 while the farm may run: the quest states 0, 1 and 3.
    virtual int IsInPlayableState();
    // A good delivered at the barn in free mode: counted while a quest needs it, else
    // paid at its price.
    virtual int HarvestedItem(int product);
};
using TSideQuestRef = std::shared_ptr<TSideQuest>;
