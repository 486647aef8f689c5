// The campaign list "main.ini" as the start-up reads it: through the archive manager,
// by its bare name, into the play shell's list; then every entry is switched to once,
// for a player with a game. The archive holds no level file, so a level entry's start
// takes the game's error path for its missing file; nothing else may fail. A list the
// start-up's check accepts names only comics, maps and bonus games that exist.
#include "campaign/game_play.h"
#include "campaign/save_data.h"
#include "campaign/save_game.h"
#include "campaign/screen_list.h"
#include "dize/game_progress.h"
#include "framework/errors.h"
#include "framework/game.h"
#include "framework/logic_clock.h"
#include "platform/core/string_util.h"
#include "resources/pak_manager.h"
#include "studio/image_db.h"
#include "studio/profile.h"
#include "studio/startup_globals.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/heroine_pictures.h"

namespace {

class PlainGame : public TGame {
public:
    int LogicWrapper() override { return 1; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseNullPlatform();
    static const fuzz::ScratchFolder scratch;
    static const bool pictures = [] {
        // The game's timing and the heroine a level start makes.
        Game = std::make_shared<PlainGame>();
        // The fades a level start opens measure their length in logic ticks.
        Game->FixedRateLogic->Create();
        Game->FixedRateLogic->Init();
        ccGraphicalErrors = 0;
        imdb = plat::New<QMImageDB>();
        bwdtest::RegisterHeroinePictures(*imdb);
        return true;
    }();
    (void)pictures;
    scratch.Write("main.ini", data, size);
    ResourcesPath = plat::FromUtf8(scratch.Dir());
    pakManager = TPakFileManager::Create(ResourcesPath, u".pak");
    gameplay = std::make_shared<TGamePlay>();
    // A player whose record is not saved: the level start's save has no hook to run.
    currentProfile = QMProfile::Create(u"Fuzz");
    currentProfile->savedata = TSaveData::Create();
    currentProfile->savedata->gameType = 1;
    TGameProgress* progress = currentProfile->savedata->savegame->GameProgress.get();
    TGameProgress::Current = [&] { return progress; };
    TGameProgress::CurrentGameType = [] { return 1; };
    TScreenList& list = *gameplay->ScreenList;
    FUZZ_CHECK(fuzz::ReaderMayFail([&] { FUZZ_CHECK(list.LoadList() == 1); }));
    FUZZ_CHECK(list.List);
    const size_t count = list.List->Count();
    // One entry per line at most, the version entry first and only there.
    FUZZ_CHECK(count <= size + 1);
    FUZZ_CHECK((count > 0) == (list.ListVersion == u"V1"));
    size_t index = 0;
    for (const auto& entry : *list.List) {
        FUZZ_CHECK(entry->ScreenType >= TCurrentScreen::SCREENTYPE_LEVEL &&
                   entry->ScreenType <= TCurrentScreen::SCREENTYPE_END);
        FUZZ_CHECK((entry->ScreenType == TCurrentScreen::SCREENTYPE_VERSION) == (index == 0));
        ++index;
    }
    // A list the start-up accepts has its version, a level, at least 7 entries, its end
    // last, and names only the comics, chapter maps and bonus games there are (the
    // game's 10, 8 and 7).
    const ScreenNumbers numbers{10, 8, 7};
    if (list.CheckList(numbers).empty()) {
        FUZZ_CHECK(count >= 7);
        for (const auto& entry : *list.List) {
            const int n = plat::StringToInt(entry->ScreenValue);
            const int most = entry->ScreenType == TCurrentScreen::SCREENTYPE_COMIC ? numbers.comics
                             : entry->ScreenType == TCurrentScreen::SCREENTYPE_MAP ? numbers.maps
                             : entry->ScreenType == TCurrentScreen::SCREENTYPE_BONUS
                                 ? numbers.bonusGames
                                 : 0;
            if (most > 0) FUZZ_CHECK(n >= 1 && n <= most);
        }
        FUZZ_CHECK(list.List->ValueAtIndex(count - 1)->ScreenType ==
                   TCurrentScreen::SCREENTYPE_END);
        bool level = false;
        for (const auto& entry : *list.List)
            level = level || entry->ScreenType == TCurrentScreen::SCREENTYPE_LEVEL;
        FUZZ_CHECK(level);
    }
    for (size_t i = 0; i <= count; ++i) {
        progress->ScreenListIndex = static_cast<int>(i);
        progress->hasShownLevelStartWindow = 0;
        const bool started = fuzz::ReaderMayFail([&] { list.SetNextScreen(int(i)); });
        // Only a level's start may fail, on its missing level file.
        if (!started) {
            FUZZ_CHECK(list.CurrentScreen &&
                       list.CurrentScreen->ScreenType == TCurrentScreen::SCREENTYPE_LEVEL);
        }
    }
    TGameProgress::Current = nullptr;
    TGameProgress::CurrentGameType = nullptr;
    currentProfile.reset();
    gameplay.reset();
    pakManager.reset();
    return 0;
}
