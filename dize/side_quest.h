// The free mode's side quest, as far as the play controller steps and asks it. For now
// it holds its state; no quest letter, quest or news runs yet.
#pragma once

#include <memory>

#include "framework/animation.h"

class TSideQuest {
public:
    virtual ~TSideQuest() = default;

    // 0 waiting for a quest, 1 waiting for the player's answer, 3 playing one; the
    // other states show a letter, the quest details or the results.
    int questState = 0;
    std::shared_ptr<TAnimation> countdownToNextQuest;

    virtual int Clear();
    virtual int Logic();
    virtual int Draw();
    // 1 while the farm may run: the quest states 0, 1 and 3.
    virtual int IsInPlayableState();
};
using TSideQuestRef = std::shared_ptr<TSideQuest>;
