#include "campaign/save_game.h"

#include "campaign/game_play.h"
#include "campaign/level_messages.h"
#include "campaign/running_game.h"
#include "campaign/screen_list.h"
#include "campaign/tutorial.h"
#include "dize/farmplay.h"
#include "framework/numeric_helpers.h"
#include "platform/core/string_util.h"
#include "platform/system/system_services.h"
#include "studio/save_records.h"

namespace {

[[noreturn]] void Damaged() {
    throw DamagedRecordError();
}

// The highest value of each unlock counter, as the schedule's last rows and free mode
// set them.
constexpr int kMaxCrops = 6;
constexpr int kMaxMakers = 7;
constexpr int kMaxAnimals = 4;
constexpr int kMaxMagic = 6;

bool IsFlag(int value) {
    return value == 0 || value == 1;
}

bool HasSections(const TGameProgress& progress) {
    return TGameProgress::RunningGameType() == kFreeModeGameType || progress.ScreenListIndex != 0;
}

// A marker that does not match is only told on the console: the section after it is
// read as if it had been right.
void ReadMarker(plat::Stream& stream, int section) {
    if (stream.ReadInt() != TSaveGame::kMarkers[size_t(section)])
        plat::PrintLine(u"f" + plat::IntToString(section + 1));
}

// The campaign entry a saved index stands at; the index must name one, apart from 0,
// the campaign not begun (or free mode, which never steps through the list).
TCurrentScreenRef EntryAt(int index) {
    const TScreenList* list = gameplay ? gameplay->ScreenList.get() : nullptr;
    const size_t count = list && list->List ? list->List->Count() : 0;
    if (index < 0) Damaged();
    if (index == 0 && count == 0) return nullptr;
    if (size_t(index) >= count) Damaged();
    return list->List->ValueAtIndex(size_t(index));
}

}  // namespace

int TSaveGame::Clear() {
    GameProgress = TGameProgress::New();
    GameProgress->Clear();
    LevelProgress = std::make_shared<TLevelProgress>();
    LevelProgress->Clear();
    LevelData = std::make_shared<TLevelData>();
    LevelData->Clear();
    return 0;
}

void TSaveGame::CheckCampaignState(const TGameProgress& p) {
    // Money never goes below 0: the shop sells only what the money pays for.
    if (p.Score < 0) Damaged();
    if (!InRange(p.currentMonth, 1, 5) || !InRange(p.currentYear, 1, kMaxYear)) Damaged();
    for (int seeds : p.numCrops) {
        if (!InRange(seeds, 0, TGameProgress::maxCrops)) Damaged();
    }
    for (int stock : p.BonusGameStock) {
        if (!InRange(stock, 0, kMaxBonusStock)) Damaged();
    }
    if (!InRange(p.availableCrops, 0, kMaxCrops) || !InRange(p.availableMakers, 0, kMaxMakers) ||
        !InRange(p.availableAnimals, 0, kMaxAnimals) || !InRange(p.availableMagic, 0, kMaxMagic))
        Damaged();
    if (!IsFlag(p.HasCat) || !IsFlag(p.soilNeedWater) || !IsFlag(p.hasShownLevelStartWindow))
        Damaged();
    // The level and chapter numbers come from a level file, which holds no others.
    if (!InRange(p.CurrentLevel, 0, TLevelData::kMaxLevel) ||
        !InRange(p.CurrentChapter, 0, TLevelData::kMaxChapter))
        Damaged();
}

void TSaveGame::CheckMessagesState(const TLevelMessages& messages) {
    for (int shown : messages.HasShownIngameMessage) {
        if (!IsFlag(shown)) Damaged();
    }
    if (!IsFlag(messages.HasShownAllIngameMessages)) Damaged();
}

int TSaveGame::SaveGameplay(const plat::Ref<plat::Stream>& stream) {
    GameProgress->Save(stream);
    if (!stream || !HasSections(*GameProgress)) return 0;
    const TFarmplayRef farm = gameplay ? gameplay->farmplay : nullptr;
    stream->WriteInt(kMarkers[0]);
    (LevelProgress ? LevelProgress : std::make_shared<TLevelProgress>())->Save(stream);
    stream->WriteInt(kMarkers[1]);
    if (farm && farm->player) {
        stream->WriteInt(1);
        farm->player->Save(stream);
    } else {
        stream->WriteInt(0);
    }
    stream->WriteInt(kMarkers[2]);
    // A shell without a controller saves the empty farm a new controller has.
    const TFarmplayRef saved = farm ? farm : std::make_shared<TFarmplay>();
    saved->map->Save(stream);
    stream->WriteInt(kMarkers[3]);
    saved->Save(stream);
    stream->WriteInt(kMarkers[4]);
    (Tutorial ? Tutorial : std::make_shared<TTutorial>())->Save(stream);
    stream->WriteInt(kMarkers[5]);
    (LevelMessages ? LevelMessages : std::make_shared<TLevelMessages>())->Save(stream);
    stream->WriteInt(kMarkers[6]);
    return 0;
}

int TSaveGame::LoadGameplay(const plat::Ref<plat::Stream>& stream) {
    isLoadingOldGame = 1;
    // Without a shell the farm's sections are still read whole, into a farm of their own.
    const TFarmplayRef farm =
        gameplay && gameplay->farmplay ? gameplay->farmplay : std::make_shared<TFarmplay>();
    farm->Init();
    GameProgress->Load(stream);
    if (!stream) return 0;
    CheckCampaignState(*GameProgress);
    if (!HasSections(*GameProgress)) return 0;
    plat::Stream& in = *stream;
    ReadMarker(in, 0);
    const TCurrentScreenRef entry = EntryAt(GameProgress->ScreenListIndex);
    LevelData = std::make_shared<TLevelData>();
    LevelData->Clear();
    if (entry && entry->ScreenType == TCurrentScreen::SCREENTYPE_LEVEL)
        LevelData->LoadLevel(entry->ScreenValue);
    if (!LevelProgress) LevelProgress = std::make_shared<TLevelProgress>();
    LevelProgress->Load(stream);
    ReadMarker(in, 1);
    // A presence of 0 keeps the heroine the controller's set-up made.
    const int heroine = in.ReadInt();
    if (!IsFlag(heroine)) Damaged();
    if (heroine == 1 && farm->player) farm->player->Load(stream);
    ReadMarker(in, 2);
    farm->map->Load(stream);
    ReadMarker(in, 3);
    farm->Load(stream);
    ReadMarker(in, 4);
    if (Tutorial) Tutorial->Load(stream);
    ReadMarker(in, 5);
    if (LevelMessages) {
        LevelMessages->Load(stream);
        CheckMessagesState(*LevelMessages);
    }
    ReadMarker(in, 6);
    return 0;
}
