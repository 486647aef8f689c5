// A mode's game file (".sav") as Continue reads it beside a whole player file, with the
// shipped campaign and its level files: the input's first byte picks the running mode,
// the rest is the game file. A file the game could have written loads, and the game
// saved, loaded and saved again writes the same bytes both times. Any other file shows
// "Corrupt Save Game", stays as it is, and leaves the record, the play controller, the
// tutorial and the level messages as they were (a file without its first integer 1
// always does). Every timeline the game writes, a loaded game's above all, is a finite
// count of 0 or more, a loaded campaign state lies within what a game can reach, and a
// loaded side quest's order is finished exactly when it wants no more goods.
#include <algorithm>
#include <cmath>

#include "campaign/game_play.h"
#include "campaign/level_messages.h"
#include "campaign/save_game.h"
#include "campaign/screen_list.h"
#include "campaign/tutorial.h"
#include "dize/farmplay.h"
#include "dize/side_quest.h"
#include "platform/io/bank.h"
#include "resources/pak_manager.h"
#include "studio/image_db.h"
#include "studio/save_records.h"
#include "studio/startup_globals.h"
#include "tests/fuzz/player_folder.h"
#include "tests/support/catalogue_pictures.h"
#include "tests/support/heroine_pictures.h"
#include "tests/support/test_campaign.h"

// The link wraps the timeline record's writer (tests/fuzz/CMakeLists.txt), so that
// every record the game writes passes here first.
#define BWD_SAVE_TIMELINE _Z16zqSaveTAnimationPN4plat6StreamEPK10TAnimation
#define BWD_JOIN(a, b) a##b
#define BWD_NAMED(a, b) BWD_JOIN(a, b)
extern "C" int BWD_NAMED(__real_, BWD_SAVE_TIMELINE)(plat::Stream*, const TAnimation*);
extern "C" int BWD_NAMED(__wrap_, BWD_SAVE_TIMELINE)(plat::Stream*, const TAnimation*);
extern "C" int BWD_NAMED(__wrap_, BWD_SAVE_TIMELINE)(plat::Stream* stream,
                                                     const TAnimation* timeline) {
    if (timeline) {
        const auto count = [](float v) { return std::isfinite(v) && v >= 0; };
        FUZZ_CHECK(count(timeline->Counter));
        const int phases = std::clamp(timeline->TotalPhases, 0, TAnimation::MAX_PHASES);
        for (int i = 0; i < phases; ++i) FUZZ_CHECK(count(timeline->Length[size_t(i)]));
    }
    return BWD_NAMED(__real_, BWD_SAVE_TIMELINE)(stream, timeline);
}

namespace {

QMProfileRef Player(int mode) {
    fuzz::PlayerFolder::Player()->savedata->gameType = mode;
    return currentProfile;
}

// The shell, the shipped archive and what a level start opens, made once. The game's
// own list and level files let a game kept at any level load at its entry, and the
// catalogue's records give every farm object its animations and pictures.
void SetUpCampaign(const fuzz::ScratchFolder& folder) {
    ResourcesPath = plat::FromUtf8(BWD_DATA_DIR "/resources/");
    pakManager = TPakFileManager::Create(ResourcesPath, u".pak");
    bwdtest::InstallPlayFiles(*Game, folder.Dir() + "play");
    imdb = plat::New<QMImageDB>();
    imdb->Path = plat::FromUtf8(BWD_DATA_DIR "/graphics/");
    bwdtest::RegisterHeroinePictures(*imdb);
    bwdtest::RegisterCataloguePictures(*imdb);
    gameplay = std::make_shared<TGamePlay>();
    gameplay->ScreenList->LoadList();
    Tutorial = std::make_shared<TTutorial>();
    LevelMessages = std::make_shared<TLevelMessages>();
    LevelMessages->Init();
}

std::vector<uint8_t> Record(const std::function<void(const plat::Ref<plat::Stream>&)>& save) {
    auto bank = plat::New<plat::Bank>();
    save(plat::OpenBankStream(bank));
    return {bank->Bytes().begin(), bank->Bytes().end()};
}

// What a refused file must leave as it was: the objects themselves and their records.
struct Kept {
    std::shared_ptr<TSaveGame> game;
    std::shared_ptr<TFarmplay> farm;
    std::shared_ptr<TTutorial> tutorial;
    std::shared_ptr<TLevelMessages> messages;
    int gameType, unsaved, loadingOldGame;
    std::vector<uint8_t> gameRecord, tutorialRecord, messagesRecord;

    static Kept Now() {
        TSaveData& record = *currentProfile->savedata;
        return {record.savegame,
                gameplay->farmplay,
                Tutorial,
                LevelMessages,
                record.gameType,
                record.hasUnsavedGameplay,
                isLoadingOldGame,
                ::Record([&](const auto& out) { record.savegame->SaveGameplay(out); }),
                ::Record([](const auto& out) { Tutorial->Save(out); }),
                ::Record([](const auto& out) { LevelMessages->Save(out); })};
    }
    bool operator==(const Kept&) const = default;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const fuzz::PlayerFolder folder;
    static const bool ready = (SetUpCampaign(folder.Scratch()), true);
    // A whole player file, written by the game itself, so only the game file varies.
    static const bool saved = (Player(-1)->Save(), true);
    (void)ready;
    (void)saved;
    static const char* const kSuffixes[] = {"_r", "_n", "_e", "_f", "_x"};
    const int mode = data[0] % 5;
    const std::string path =
        folder.Scratch().Write(std::string("Fuzz") + kSuffixes[mode] + ".sav", data + 1, size - 1);

    // The game the player had before: a new one of the mode on the starting farm.
    Player(mode);
    ClearForNewGame();
    const Kept before = Kept::Now();
    const bool marked = size >= 5 && data[1] == 1 && data[2] == 0 && data[3] == 0 && data[4] == 0;
    const std::vector<String> shown = fuzz::PlayerFolder::Load();
    TSaveData& record = *currentProfile->savedata;
    FUZZ_CHECK(record.gameType == mode);
    if (shown.empty()) {
        FUZZ_CHECK(marked);
        FUZZ_CHECK(record.lastLoad == TGameFileLoad::Loaded);
        FUZZ_CHECK(record.hasUnsavedGameplay == 1);
        FUZZ_CHECK(record.savegame && record.savegame->GameProgress);
        const TGameProgress& progress = *record.savegame->GameProgress;
        FUZZ_CHECK(progress.Score >= 0);
        FUZZ_CHECK(progress.currentYear >= 1 && progress.currentYear <= TSaveGame::kMaxYear);
        for (int stock : progress.BonusGameStock)
            FUZZ_CHECK(stock >= 0 && stock <= TSaveGame::kMaxBonusStock);
        // A loaded side quest is one the game could have saved: above all its order is
        // finished exactly when no line wants a unit, so it pays only for goods brought.
        if (const auto& side = gameplay->farmplay ? gameplay->farmplay->sideQuest : nullptr) {
            FUZZ_CHECK(side->RecordIsWhatSaveWrites());
            if (const auto& order = side->quest) {
                FUZZ_CHECK(order->HoldsWhatOrdersMake());
                bool wanted = false;
                for (const TQuestCount& goods : order->numGoods) {
                    FUZZ_CHECK(goods.count >= 0);
                    wanted = wanted || goods.count > 0;
                }
                FUZZ_CHECK(order->finished == (wanted ? 0 : 1));
            }
        }
        currentProfile->Save();
        const std::string first = fuzz::PlayerFolder::ReadAll(path);
        Player(mode);
        FUZZ_CHECK(fuzz::PlayerFolder::Load().empty());
        currentProfile->Save();
        FUZZ_CHECK(fuzz::PlayerFolder::ReadAll(path) == first);
    } else {
        FUZZ_CHECK(shown == std::vector<String>{u"Corrupt Save Game"});
        FUZZ_CHECK(record.lastLoad == TGameFileLoad::Corrupt);
        FUZZ_CHECK(Kept::Now() == before);
        FUZZ_CHECK(fuzz::PlayerFolder::ReadAll(path) ==
                   std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    }
    currentProfile.reset();
    return 0;
}
