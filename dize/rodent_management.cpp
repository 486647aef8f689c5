// The play controller's rodents: their pass each playing tick, free mode's waves, the
// answers the map asks of them, and pushing them off an object just put down.
#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/objects/rodent.h"
#include "framework/globals.h"
#include "platform/system/random.h"

namespace {

// Rodents that have not set out wait 1 to 40 s; waves come 4 to 7 minutes apart.
constexpr int kWaveRodentShortest = 1000, kWaveRodentLongest = 40000;
constexpr int kFirstWaveShortest = 10000, kFirstWaveLongest = 130000;
constexpr int kNextWaveShortest = 240000, kNextWaveLongest = 420000;

}  // namespace

int TFarmplay::LogicRodents() {
    if (TGameProgress::RunningGameType() == 3) ProcessFreeModeRodents();
    // The walk is over a snapshot of the list: a rodent that leaves it during its own
    // tick does not stop the ones after it.
    for (const auto& rodent : *rodents) rodent->Logic();
    return 0;
}

int TFarmplay::ProcessFreeModeRodents() {
    const TGameProgress* progress = TGameProgress::Running();
    // The first month of each year is quiet, and so is a farm already full of rodents;
    // the timer waits meanwhile.
    if (!progress || progress->currentMonth < 2 || int(rodents->Count()) >= MAX_RODENTS_FREE_MODE) {
        return 0;
    }
    if (!rodentsFreeModeCounter) {
        rodentsFreeModeCounter = std::make_shared<TAnimation>();
        rodentsFreeModeCounter->Init(plat::Rand(kFirstWaveShortest, kFirstWaveLongest), 0, 0, 0, 0);
        rodentsFreeModeCounter->Start();
    }
    rodentsFreeModeCounter->Manage();
    if (rodentsFreeModeCounter->Finished) {
        // A wave stops only past six, so it may bring the farm to seven.
        for (int n = plat::Rand(4, 8); n > 0 && int(rodents->Count()) <= MAX_RODENTS_FREE_MODE;
             --n) {
            auto rodent = std::make_shared<TRodent>();
            rodent->Init(kWaveRodentShortest, kWaveRodentLongest);
            rodents->AddLast(rodent);
        }
        rodentsFreeModeCounter->Init(plat::Rand(kNextWaveShortest, kNextWaveLongest), 0, 0, 0, 0);
        rodentsFreeModeCounter->Start();
    }
    return 0;
}

int TFarmplay::HasAnyRodentsTargetedSoil(const std::shared_ptr<TSoil>& soil) {
    for (const auto& rodent : *rodents) {
        if (const auto target = rodent->targetSoil.lock(); target && target == soil) return 1;
    }
    return 0;
}

int TFarmplay::RodentMapPositionsUpdated() {
    for (const auto& rodent : *rodents) rodent->UpdatedMapLocations();
    return 0;
}

int TFarmplay::CheckRodentsCrashWithObject(float x, float y) {
    for (const auto& rodent : *rodents) {
        // Rodents arriving or leaving off the screen are never moved.
        const bool onScreen = rodent->sx > 0 && rodent->sx < float(ScreenWidth) && rodent->sy > 0 &&
                              rodent->sy < float(ScreenHeight);
        if (onScreen && map->IsCrash(rodent->sx, rodent->sy) != 0) {
            rodent->sx = x;
            rodent->sy = y;
        }
    }
    return 0;
}

int TFarmplay::DrawRodents() {
    for (const auto& rodent : *rodents) rodent->Draw();
    return 0;
}
