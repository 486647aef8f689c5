// What many pieces of the campaign ask of the game that runs: its farm and the farm's
// state, whether it is free mode, the current player's record, a text of the game's
// table and a sound of the bank.
#pragma once

#include <memory>

#include "platform/core/string.h"

class TFarmplay;
class TSaveData;

// The game type of free mode (relaxed is 0, normal 1, expert 2, extra 4).
inline constexpr int kFreeModeGameType = 3;

// The running play's farm, or none.
std::shared_ptr<TFarmplay> RunningFarm();
// The farm's state (TFarmplay::dizeState...), 0 without a farm.
int RunningDizeState();
// The running game is free mode.
bool FreeModeRunning();
// The current player's record, or none.
TSaveData* CurrentRecord();
// The game's text for the key; empty without the table or the key.
String GameString(const String& key);
// Plays the bank's sound of that name on the pooled channels; nothing without it.
void PlayBankSound(const char16_t* name);
