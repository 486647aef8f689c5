// The running level of the current player's game as the farm reaches it through its
// play shell, and the hooks by which the campaign list, the in-level music and the
// trophies read the level file: installed with the player record's other hooks.
#pragma once

#include "dize/running_level.h"

// The running level over currentProfile's running game; answers as the empty level
// while the player has no game, the game no running level, or in free mode.
TRunningLevel& CampaignRunningLevel();
// True while the player's running game has a level in progress (not in free mode).
bool CampaignLevelRunning();
void InstallLevelHooks();
