// The level start with a real player and the short test campaign: the unlock schedule,
// free mode's start, the tutorial parts of the first two levels, a resumed level, the
// song and cat rules and the barn's "$" sum. The tutorial runs without its script here: its step
// number tells which part started, and every click passes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "campaign/game_play.h"
#include "campaign/message_window.h"
#include "campaign/tutorial.h"
#include "dize/objects/barn.h"
#include "tests/campaign/game_file_fixture.h"

namespace camptest {
namespace {

class LevelStartTest : public GameFileTest {};

// What one row of the schedule does, read off the campaign state and the player.
struct Row {
    int chapter;
    int level;
    const char* what;
    int value;
};

int Reading(const char* what, const TGameProgress& p, const TSaveData& record) {
    const std::string w = what;
    if (w == "crops") return p.availableCrops;
    if (w == "makers") return p.availableMakers;
    if (w == "animals") return p.availableAnimals;
    if (w == "magic") return p.availableMagic;
    if (w == "water") return p.soilNeedWater;
    if (w == "cat") return p.HasCat;
    // "comicN": comic flag N.
    return record.UnlockedComicStrips[size_t(w[5] - '0')];
}

TEST_F(LevelStartTest, TheUnlockScheduleRowByRow) {
    const Row rows[] = {
        {1, 1, "comic0", 1},  {1, 3, "crops", 3},  {1, 3, "comic1", 1},  {2, 1, "animals", 1},
        {2, 2, "water", 1},   {2, 3, "makers", 1}, {2, 3, "animals", 2}, {2, 4, "makers", 3},
        {2, 5, "magic", 1},   {3, 1, "makers", 4}, {3, 1, "comic2", 1},  {3, 3, "animals", 3},
        {3, 4, "crops", 4},   {3, 5, "magic", 2},  {4, 1, "cat", 1},     {4, 1, "comic3", 1},
        {4, 2, "animals", 4}, {4, 4, "crops", 5},  {5, 1, "makers", 5},  {5, 1, "comic4", 1},
        {5, 2, "magic", 3},   {5, 3, "crops", 6},  {6, 1, "makers", 6},  {6, 1, "comic5", 1},
        {6, 3, "magic", 4},   {7, 1, "makers", 7}, {7, 1, "comic6", 1},  {7, 3, "magic", 5},
        {8, 1, "magic", 6},   {8, 1, "comic7", 1},
    };
    Record().gameType = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.chapter) + "." + std::to_string(row.level) + " " +
                     row.what);
        // The level just before the row's: its effect is not reached yet.
        const int beforeChapter = row.level > 1 ? row.chapter : row.chapter - 1;
        const int beforeLevel = row.level > 1 ? row.level - 1 : 5;
        for (const bool reached : {false, true}) {
            Record().savegame = std::make_shared<TSaveGame>();
            Save().Clear();
            Record().UnlockedComicStrips = {};
            Progress().CurrentChapter = reached ? row.chapter : beforeChapter;
            Progress().CurrentLevel = reached ? row.level : beforeLevel;
            gameplay->beforeLevel->LevelStartupChecks();
            const int value = Reading(row.what, Progress(), Record());
            if (reached) {
                EXPECT_GE(value, row.value);
            } else {
                EXPECT_LT(value, row.value);
            }
        }
    }
    // Chapter 0 (a level file without a chapter) applies no row at all.
    Record().savegame = std::make_shared<TSaveGame>();
    Save().Clear();
    Record().UnlockedComicStrips = {};
    Progress().CurrentChapter = 0;
    Progress().CurrentLevel = 5;
    gameplay->beforeLevel->LevelStartupChecks();
    for (const Row& row : rows) EXPECT_EQ(Reading(row.what, Progress(), Record()), 0) << row.what;
}

// The farming tip on thirsty fields names the level from which the schedule makes the fields
// need water, as the level windows number it.
TEST_F(LevelStartTest, TheThirstyFieldsTipNamesTheFirstLevelWhoseFieldsNeedWater) {
    Record().gameType = 1;
    int first = 0;
    for (int n = 1; n <= 40 && !first; ++n) {
        Record().savegame = std::make_shared<TSaveGame>();
        Save().Clear();
        Progress().CurrentChapter = (n - 1) / 5 + 1;
        Progress().CurrentLevel = (n - 1) % 5 + 1;
        gameplay->beforeLevel->LevelStartupChecks();
        if (Progress().soilNeedWater) first = n;
    }
    ASSERT_GT(first, 1);
    std::ifstream file(std::string(BWD_SOURCE_DIR) + "/content/text/tips.txt");
    ASSERT_TRUE(file);
    const auto tips = TextTable(std::string(std::istreambuf_iterator<char>(file), {}));
    const std::string tip = plat::ToUtf8(tips->FindString(u"Tips Page 1"));
    EXPECT_NE(tip.find("Thirsty fields"), std::string::npos) << tip;
    EXPECT_NE(tip.find("level " + std::to_string(first) + " "), std::string::npos) << tip;
}

TEST_F(LevelStartTest, AFreshNormalTwoThreeUnlocksEverythingUpToItAndLaterStartsLowerNothing) {
    NewGame(1);
    StartEntry(tc::kLevel23);
    EXPECT_EQ(gameplay->gameState, TGamePlay::GameStatePlaying);
    EXPECT_EQ(Progress().CurrentChapter, 2);
    EXPECT_EQ(Progress().CurrentLevel, 3);
    EXPECT_GE(Progress().availableCrops, 3);
    EXPECT_GE(Progress().availableMakers, 1);
    EXPECT_GE(Progress().availableAnimals, 2);
    EXPECT_EQ(Progress().soilNeedWater, 1);
    EXPECT_EQ(Record().UnlockedComicStrips[0], 1);
    EXPECT_EQ(Record().UnlockedComicStrips[1], 1);
    EXPECT_EQ(Record().UnlockedComicStrips[2], 0);
    EXPECT_EQ(Progress().HasCat, 0);
    EXPECT_FALSE(Farm().cat);
    EXPECT_EQ(Progress().Score, 10000) << "the schedule never touches the money";
    EXPECT_EQ(Farm().dizeState, TFarmplay::dizeStateBeforeLevel) << "the start window is open";
    ASSERT_TRUE(Save().LevelProgress);
    EXPECT_EQ(Save().LevelProgress->CustomerLeft->Count(), 2u);
    EXPECT_EQ(Farm().rodents->Count(), 2u) << "the level's rodents wait";

    // An earlier level chosen again (as the title's jump does) lowers nothing.
    const int crops = Progress().availableCrops;
    Progress().hasShownLevelStartWindow = 0;
    StartEntry(tc::kLevel11);
    EXPECT_EQ(Progress().CurrentChapter, 1);
    EXPECT_EQ(Progress().availableCrops, crops);
    EXPECT_EQ(Progress().availableMakers, 1);
    EXPECT_EQ(Progress().availableAnimals, 2);
    EXPECT_EQ(Progress().soilNeedWater, 1);
}

TEST_F(LevelStartTest, OnlyARaisedSpellCounterFillsTheSpellPoints) {
    Record().gameType = 1;
    Progress().CurrentChapter = 2;
    Progress().CurrentLevel = 5;
    for (const int magic : {0, 1, 3}) {
        SCOPED_TRACE(magic);
        Progress().availableMagic = magic;
        Farm().magic->spellPoints = 0.25f;
        gameplay->beforeLevel->LevelStartupChecks();
        EXPECT_EQ(Progress().availableMagic, std::max(magic, 1)) << "never lowered";
        EXPECT_EQ(Farm().magic->spellPoints, magic < 1 ? 1.0f : 0.25f);
    }
}

TEST_F(LevelStartTest, FreeModeStartsWithEverythingAndTheCatAndAContinuedOneKeepsItsOwn) {
    NewGame(3);
    gameplay->LogicSetNextScreen();
    EXPECT_EQ(gameplay->gameState, TGamePlay::GameStatePlaying);
    EXPECT_EQ(Progress().Score, 5000);
    EXPECT_EQ(Progress().availableCrops, 6);
    EXPECT_EQ(Progress().availableMakers, 7);
    EXPECT_EQ(Progress().availableAnimals, 4);
    EXPECT_EQ(Progress().availableMagic, 6);
    EXPECT_EQ(Progress().HasCat, 1);
    EXPECT_TRUE(Farm().cat);
    EXPECT_EQ(Progress().soilNeedWater, 0) << "no watering in free mode";
    EXPECT_EQ(Progress().hasShownLevelStartWindow, 1);
    EXPECT_EQ(Record().hasUnsavedGameplay, 1);
    EXPECT_EQ(Record().UnlockedComicStrips, (std::array<int32_t, 10>{})) << "no comic strip";
    EXPECT_EQ(gameplay->JustStartedNewGame, 0);

    // Saved as it stands and continued: its own money and counters.
    Progress().Score = 777;
    Progress().availableMakers = 2;
    currentProfile->Save();
    ASSERT_EQ(Continue(3), TGameFileLoad::Loaded);
    gameplay->LogicSetNextScreen();
    EXPECT_EQ(Progress().Score, 777);
    EXPECT_EQ(Progress().availableMakers, 2);
    EXPECT_TRUE(Farm().cat);
}

TEST_F(LevelStartTest, TheTutorialPartsOfTheFirstTwoLevels) {
    const struct {
        int mode;
        int entry;
        int step;         // the tutorial's step: 1 its first part, 38 its second, 1000 none
        bool windowOpen;  // the start window still open after the start
    } cases[] = {
        {0, tc::kLevel11, 1, false},   {1, tc::kLevel11, 1, false},   {0, tc::kLevel12, 38, true},
        {1, tc::kLevel12, 38, true},   {2, tc::kLevel11, 1000, true}, {4, tc::kLevel11, 1000, true},
        {2, tc::kLevel12, 1000, true}, {1, tc::kLevel13, 1000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " at entry " + std::to_string(c.entry));
        NewGame(c.mode);
        fs::remove(Profiles() / ModeFile(c.mode));
        StartEntry(c.entry);
        EXPECT_EQ(Tutorial->CurrentMessageIndex, c.step);
        EXPECT_EQ(Farm().dizeState,
                  c.windowOpen ? TFarmplay::dizeStateBeforeLevel : TFarmplay::dizeStatePlaying);
        EXPECT_EQ(Progress().hasShownLevelStartWindow, c.windowOpen ? 0 : 1);
        EXPECT_TRUE(fs::exists(Profiles() / ModeFile(c.mode))) << "the start window saved";
        EXPECT_EQ(Farm().player->playerState, TPlayer::playerStateEntrance);
    }
}

TEST_F(LevelStartTest, AResumedLevelKeepsItsClockAndReopensItsWindow) {
    const struct {
        int saved;
        int resumed;
        TPlayWindow* window;
    } cases[] = {
        {TFarmplay::dizeStateAfterLevel, TFarmplay::dizeStateAfterLevel,
         gameplay->RoundEndWindow.get()},
        {TFarmplay::dizeStateFailedLevel, TFarmplay::dizeStateFailedLevel,
         gameplay->RoundFailedWindow.get()},
        {TFarmplay::dizeStateCustomerListWindow, TFarmplay::dizeStateCustomerListWindow,
         gameplay->CustomerListWindow.get()},
        {TFarmplay::dizeStateShowingMessage, TFarmplay::dizeStatePlaying, nullptr},
        {TFarmplay::dizeStatePlaying, TFarmplay::dizeStatePlaying, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        NewGame(1);
        StartEntry(tc::kLevel12);
        gameplay->RoundStartWindow->Hide();
        Farm().ShownRoundStart();
        ASSERT_TRUE(Save().LevelProgress->ClockTimer);
        Save().LevelProgress->ClockTimer->Counter = 12345.0f;
        Save().LevelProgress->TimeLeft = 61;
        Farm().dizeState = c.saved;
        currentProfile->Save();

        // A hint's window still open over the farm (the last case's closed first): it
        // belongs to the level left behind and does not stay open over the resumed one.
        if (LevelMessages->MessageWindow) LevelMessages->MessageWindow->Active = 0;
        LevelMessages->ShowMessageWindow(1, nullptr, u"A thirsty field", 317, 16);
        ASSERT_EQ(LevelMessages->MessageWindow->Active, 1);

        ASSERT_EQ(Continue(1), TGameFileLoad::Loaded);
        gameplay->LogicSetNextScreen();
        EXPECT_EQ(gameplay->gameState, TGamePlay::GameStatePlaying);
        EXPECT_EQ(LevelMessages->MessageWindow->Active, 0);
        ASSERT_TRUE(Save().LevelProgress->ClockTimer);
        EXPECT_EQ(Save().LevelProgress->ClockTimer->Counter, 12345.0f) << "the count goes on";
        EXPECT_EQ(Save().LevelProgress->ClockTimer->Active, 1);
        EXPECT_EQ(Save().LevelProgress->TimeLeft, 61);
        EXPECT_EQ(Save().LevelProgress->CustomerLeft->Count(), 2u);
        EXPECT_EQ(Farm().dizeState, c.resumed);
        if (c.window) {
            EXPECT_EQ(c.window->Active(), 1);
        }
        EXPECT_EQ(gameplay->RoundStartWindow->Active(), 0) << "no start window again";
    }
}

TEST_F(LevelStartTest, LevelsInARowKeepTheSongAndNoSecondCatIsMade) {
    // Each next entry as the campaign reaches it: the last level's window has closed.
    const auto next = [this](int entry) {
        Progress().hasShownLevelStartWindow = 0;
        StartEntry(entry);
    };
    NewGame(1);
    next(tc::kLevel11);
    ASSERT_EQ(game->loads.size(), 1u) << "a new game picks a song";
    next(tc::kLevel12);
    EXPECT_EQ(game->loads.size(), 1u) << "after a level the song goes on";
    next(tc::kComic2);
    next(tc::kLevel13);
    EXPECT_EQ(game->loads.size(), 2u) << "after a comic a song is picked anew";
    next(tc::kLevel23);
    EXPECT_EQ(game->loads.size(), 2u);
    EXPECT_FALSE(Farm().cat);
    gameplay->forcePlayMusic = 1;
    next(tc::kLevel41);
    EXPECT_EQ(game->loads.size(), 3u) << "asked for by the shell";
    EXPECT_EQ(gameplay->forcePlayMusic, 0);

    // 4.1 brings the cat; starting it again keeps that one.
    ASSERT_TRUE(Farm().cat);
    const auto cat = Farm().cat;
    next(tc::kLevel41);
    EXPECT_EQ(Farm().cat, cat);
}

// The "$" sum over the barn shows what the sales of the level being played earn: the
// first sale of a level adds nothing of the level before, whether that one was won (its
// window hides the sum) or left while its sum still rose (lost, or left for the title).
TEST_F(LevelStartTest, TheBarnsSumAtALevelsFirstSaleIsThatSalesOwn) {
    constexpr int kFlowers = 1, kWheat = 5;
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "after a won level" : "after a level left while its sum rose");
        NewGame(1);
        Progress().hasShownLevelStartWindow = 0;
        StartEntry(tc::kLevel13);  // one customer, two wheat
        TMapObjectRef barnObject = Farm().map->GetFirstBarnForCat();
        if (!barnObject) barnObject = Farm().map->AddObject(TMapObject::objTypeBarn, 19, 6, 0);
        auto* barn = dynamic_cast<TBarn*>(barnObject.get());
        ASSERT_TRUE(barn);
        const int wheat = Farm().GetScoreForItem(kWheat, 0, 0);
        barn->ReceivedObject(kWheat);
        if (won) {
            barn->ReceivedObject(kWheat);
            EXPECT_EQ(barn->getPointsScore, 2 * wheat);
            Farm().IsRoundFinished();
            ASSERT_EQ(Farm().dizeState, TFarmplay::dizeStateAfterLevel);
            EXPECT_FALSE(barn->getPointsAnimation) << "hidden under the window";
        }
        Progress().hasShownLevelStartWindow = 0;
        StartEntry(tc::kLevel23);  // wants flowers among others
        ASSERT_EQ(Farm().map->GetFirstBarnForCat(), barnObject) << "the farm carries over";
        barn->ReceivedObject(kFlowers);
        EXPECT_EQ(barn->getPointsScore, Farm().GetScoreForItem(kFlowers, 0, 0));
        EXPECT_TRUE(barn->getPointsAnimation);
    }
}

}  // namespace
}  // namespace camptest
