#include "campaign/save_game.h"

int TSaveGame::Clear() {
    GameProgress = TGameProgress::New();
    GameProgress->Clear();
    return 0;
}

void TSaveGame::CheckCampaignState(const TGameProgress&) {}

int TSaveGame::SaveGameplay(const plat::Ref<plat::Stream>& stream) {
    return GameProgress->Save(stream);
}

int TSaveGame::LoadGameplay(const plat::Ref<plat::Stream>& stream) {
    return GameProgress->Load(stream);
}
