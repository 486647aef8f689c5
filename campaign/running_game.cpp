/*
 * Reaches the running farm, the current record and the game's texts through globals that may be
 * unset, answering null, 0 or an empty string when they are.
 */
#include "campaign/running_game.h"

#include "campaign/game_play.h"
#include "campaign/save_data.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "framework/widgets/widget_sound.h"
#include "studio/game_text.h"
#include "studio/profile.h"

std::shared_ptr<TFarmplay> RunningFarm() {
    return gameplay ? gameplay->farmplay : nullptr;
}

int RunningDizeState() {
    // The shared_ptr copy keeps the farm alive while its state is read.
    const auto farm = RunningFarm();
    return farm ? farm->dizeState : 0;
}

bool FreeModeRunning() {
    return TGameProgress::RunningGameType() == kFreeModeGameType;
}

TSaveData* CurrentRecord() {
    return currentProfile ? currentProfile->savedata.get() : nullptr;
}

String GameString(const String& key) {
    return GameText ? GameText->FindString(key) : String();
}

void PlayBankSound(const char16_t* name) {
    PlayPooledSound(FindBankSound(name));
}
