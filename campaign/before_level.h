// The start of a level on the farm: a campaign level when the campaign reaches its
// entry, or a free-mode game. A fresh start reads the level file, starts the running
// level, applies the unlock schedule and opens the start window (which saves the
// player); a level resumed from a game file keeps what the file held and reopens the
// window it was saved in. Every start then makes the farm cat when the campaign has
// one, chooses the song, and puts the HUD, the shop and the effects back to a level's
// beginning.
#pragma once

#include "platform/core/string.h"

class TBeforeLevel {
public:
    virtual ~TBeforeLevel() = default;
    // Starts the campaign level of that name; the shell plays once it returns.
    virtual int Init(const String& levelName);
    virtual int InitFreeMode();
    // The unlock schedule for the level whose file was just read: raises the shop's and
    // the spell book's counters (never lowers them), switches watering and the cat on
    // and unlocks comic strips, by chapter and level. Free mode gets everything at
    // once and 5000 money.
    virtual int LevelStartupChecks();
};
