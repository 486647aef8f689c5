// The running game of one game mode, as the player's progress record holds it and as
// its game file stores it between the file's frame (the integer 1 and the version line
// before, the integer 2 after). For now the game is its campaign state: the running
// level, the farm and the windows join the record as they become part of the game.
#pragma once

#include <memory>

#include "campaign/level_data.h"
#include "campaign/level_progress.h"
#include "dize/game_progress.h"
#include "platform/io/stream.h"

class TSaveGame {
public:
    virtual ~TSaveGame() = default;

    TGameProgressRef GameProgress = TGameProgress::New();
    // The level file of the running level (never saved, read again on resuming) and
    // the running level itself; none until a level starts.
    TLevelDataRef LevelData;
    TLevelProgressRef LevelProgress;

    // A new game: a fresh, cleared campaign state.
    virtual int Clear();
    // The game's record inside the frame.
    virtual int SaveGameplay(const plat::Ref<plat::Stream>& stream);
    virtual int LoadGameplay(const plat::Ref<plat::Stream>& stream);
};
