/*
 * Drives the gameplay shell one tick at a time and checks which of its parts a tick or a draw
 * reaches in each game state. Counting subclasses replace the farm, the effect handler, the screen
 * list and the free-mode start, so a test sees calls as numbers. A test sets the state, flags and
 * progress by hand, calls Logic or Draw, then reads the counters, the recorded requests and the
 * state the shell left behind. The last test puts the plain screen list and level start back to
 * follow one list entry through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign_fixture.h"

namespace {

// Counts the play controller's steps and draws.
class CountingFarm : public TFarmplay {
public:
    // The base step is not run, so the farm's dizeState stays whatever the test wrote there.
    int Logic() override { return ++logics; }
    int Draw() override { return ++draws; }
    int logics = 0;
    int draws = 0;
};

class CountingEffects : public TEffectHandler {
public:
    int Logic(int, TBarn*) override { return ++logics; }
    int logics = 0;
};

class CountingList : public TScreenList {
public:
    // Only notes the index. The game state is left alone, so the shell stays in its next-screen
    // state and repeated ticks can be tested.
    int SetNextScreen(int index) override {
        requests.push_back(index);
        return 0;
    }
    std::vector<int> requests;
};

class CountingFreeStart : public TBeforeLevel {
public:
    // Counts the call and still runs the base version, so the free-mode test sees its effects too.
    int InitFreeMode() override {
        ++freeStarts;
        return TBeforeLevel::InitFreeMode();
    }
    int freeStarts = 0;
};

// One log for all instantiations of the template below, which makes the order between different
// window types visible. It outlives a test, so a test clears it before use.
std::vector<std::string> windowInits;
template <typename Base>
class NamedWindow : public Base {
public:
    explicit NamedWindow(std::string n) : name(std::move(n)) {}
    // The base Init is not called; the log entry is the only effect.
    int Init() override {
        windowInits.push_back(name);
        return 0;
    }
    std::string name;
};

class GamePlayTest : public camptest::CampaignTest {
protected:
    // The base set-up has to come first, because the lines after it already use gameplay and Game.
    void SetUp() override {
        CampaignTest::SetUp();
        gameplay->farmplay = farm;
        gameplay->effectHandler = effects;
        gameplay->ScreenList = list;
        gameplay->beforeLevel = freeStart;
        Game->Music = 0;  // no song changes unless a test wants them
    }
    // The shell is given these same objects, not copies, so the tests can read the counters
    // directly. GoogleTest builds a new fixture for each test, so counts start at 0.
    std::shared_ptr<CountingFarm> farm = std::make_shared<CountingFarm>();
    std::shared_ptr<CountingEffects> effects = std::make_shared<CountingEffects>();
    std::shared_ptr<CountingList> list = std::make_shared<CountingList>();
    std::shared_ptr<CountingFreeStart> freeStart = std::make_shared<CountingFreeStart>();
};

TEST_F(GamePlayTest, ANewShellPlaysAndOwnsEveryObject) {
    TGamePlay shell;
    EXPECT_EQ(shell.gameState, TGamePlay::GameStatePlaying);
    EXPECT_EQ(shell.CurrentMusicSong, -1);
    // For flags that are 0 or 1 the sum is 0 only when all three are clear.
    EXPECT_EQ(shell.HasBeenSetToNextScreen + shell.JustStartedNewGame + shell.forcePlayMusic, 0);
    EXPECT_TRUE(shell.ScreenList && shell.beforeLevel && shell.levelComplete && shell.farmplay &&
                shell.DizeShop && shell.spellbook && shell.RoundStartWindow &&
                shell.RoundEndWindow && shell.RoundFailedWindow && shell.CustomerListWindow &&
                shell.effectHandler && shell.effectHandler->particleManager);
    // The list object exists, but constructing the shell has not read any list into it.
    EXPECT_FALSE(shell.ScreenList->List);
}

TEST_F(GamePlayTest, InitPreparesTheWindowsInOrder) {
    windowInits.clear();
    gameplay->DizeShop = std::make_shared<NamedWindow<TDizeShop>>("shop");
    gameplay->spellbook = std::make_shared<NamedWindow<TSpellbook>>("spellbook");
    gameplay->RoundStartWindow = std::make_shared<NamedWindow<TRoundStartWindow>>("start");
    gameplay->RoundEndWindow = std::make_shared<NamedWindow<TRoundEndWindow>>("end");
    gameplay->RoundFailedWindow = std::make_shared<NamedWindow<TRoundFailedWindow>>("failed");
    gameplay->CustomerListWindow = std::make_shared<NamedWindow<TCustomerListWindow>>("list");
    gameplay->Init();
    // Comparing the whole log checks the order and also that each window is prepared exactly once.
    EXPECT_EQ(windowInits,
              (std::vector<std::string>{"shop", "spellbook", "start", "end", "failed", "list"}));
}

TEST_F(GamePlayTest, PlayingStepsTheFarmAndItsEffectsOnlyInFarmStateZero) {
    // The first tick runs with the farm's initial state and reaches both counters. The four states
    // in the loop then add four farm steps, 1 + 4 = 5, and no effect steps.
    gameplay->Logic();
    EXPECT_EQ(farm->logics, 1);
    EXPECT_EQ(effects->logics, 1);
    for (int state : {TFarmplay::dizeStateShop, TFarmplay::dizeStateSpellbook,
                      TFarmplay::dizeStateAfterLevel, TFarmplay::dizeStateShowingMessage}) {
        farm->dizeState = state;
        gameplay->Logic();
    }
    EXPECT_EQ(farm->logics, 5);
    EXPECT_EQ(effects->logics, 1);
}

TEST_F(GamePlayTest, APauseMenuOrDialogHoldsTheFarmButNotTheMusic) {
    bool held = true;
    // The lambda reads held by reference, so changing the local further down releases play without
    // installing another hook.
    TGamePlay::InterfaceHoldsPlay = [&] { return held; };
    // SetUp switched music off; here it is on and marked as stopped. The single load after the
    // held tick shows that the music part of Logic still ran.
    Game->Music = 1;
    Game->MusicStopped = 1;
    gameplay->Logic();
    EXPECT_EQ(farm->logics, 0);
    EXPECT_EQ(effects->logics, 0);
    EXPECT_EQ(game->loads.size(), 1u);
    held = false;
    gameplay->Logic();
    EXPECT_EQ(farm->logics, 1);
}

TEST_F(GamePlayTest, StatesZeroAndThreeDoNothing) {
    for (int state : {TGamePlay::GameStateBeforeLevel, TGamePlay::GameStateNotInProgress}) {
        gameplay->gameState = state;
        gameplay->Logic();
        gameplay->Draw();
    }
    // Both states are run before the counters are read, so a single step or draw in either one
    // would make the sum nonzero.
    EXPECT_EQ(farm->logics + farm->draws + effects->logics, 0);
    EXPECT_TRUE(list->requests.empty());
}

TEST_F(GamePlayTest, TheLevelCompleteStepHandsBackToPlay) {
    gameplay->gameState = TGamePlay::GameStateLevelComplete;
    gameplay->Logic();
    EXPECT_EQ(gameplay->gameState, TGamePlay::GameStatePlaying);
    // Back in play in the same tick: its effects run, the farm's own step waits.
    EXPECT_EQ(farm->logics, 0);
    EXPECT_EQ(effects->logics, 1);
}

TEST_F(GamePlayTest, ManyTicksInTheNextScreenStateAskOnce) {
    progress->ScreenListIndex = 7;
    gameplay->gameState = TGamePlay::GameStateSetNextScreen;
    // The first tick asks and sets HasBeenSetToNextScreen; the other four find it set and pass.
    // The 7 shows that the index comes from the progress object.
    for (int tick = 0; tick < 5; ++tick) gameplay->Logic();
    EXPECT_EQ(list->requests, std::vector<int>{7});
    EXPECT_EQ(gameplay->HasBeenSetToNextScreen, 1);
    // A screen handing back clears the flag: the next tick asks again.
    gameplay->HasBeenSetToNextScreen = 0;
    gameplay->Logic();
    EXPECT_EQ(list->requests, (std::vector<int>{7, 7}));
}

TEST_F(GamePlayTest, FreeModeStartsTheNextFreeLevelWithoutTheCampaign) {
    gameType = 3;
    // A nonzero index makes both a reset and an advance visible, and the flag starts at 1 so that
    // its clearing can be seen.
    progress->ScreenListIndex = 4;
    gameplay->JustStartedNewGame = 1;
    gameplay->gameState = TGamePlay::GameStateSetNextScreen;
    gameplay->Logic();
    EXPECT_EQ(freeStart->freeStarts, 1);
    EXPECT_TRUE(list->requests.empty());
    EXPECT_EQ(progress->ScreenListIndex, 4);
    EXPECT_EQ(gameplay->gameState, TGamePlay::GameStatePlaying);
    EXPECT_EQ(gameplay->JustStartedNewGame, 0);
}

TEST_F(GamePlayTest, ANewGameShowsNoFarmUntilItIsCleared) {
    // The state is already playing here, so this flag alone keeps the farm from being drawn.
    gameplay->JustStartedNewGame = 1;
    gameplay->Draw();
    EXPECT_EQ(farm->draws, 0);
    gameplay->JustStartedNewGame = 0;
    gameplay->Draw();
    EXPECT_EQ(farm->draws, 1);
}

TEST_F(GamePlayTest, TheFarmStaysUnderAFadeOnlyTowardsTheScreensThatShowIt) {
    auto level = std::make_shared<TScreen>();
    auto map = std::make_shared<TScreen>();
    // Screens are compared by pointer, so two otherwise plain screens are enough: level answers
    // yes and map answers no.
    TGamePlay::FarmShowsUnderFadeTo = [&](const std::shared_ptr<TScreen>& s) { return s == level; };
    gameplay->gameState = TGamePlay::GameStateSetNextScreen;
    Game->DestinationTScreen = level;
    gameplay->Draw();  // no fade running
    EXPECT_EQ(farm->draws, 0);
    // With a fade running, the same Draw call that did nothing above now reaches the farm. The
    // count goes from 0 to 1 and must stay there for the remaining draws.
    Game->GameFade->Init(500.0f, 1, nullptr, 1, 0, nullptr);
    gameplay->Draw();
    EXPECT_EQ(farm->draws, 1);
    Game->DestinationTScreen = map;
    gameplay->Draw();
    EXPECT_EQ(farm->draws, 1);
    gameplay->gameState = TGamePlay::GameStateLevelComplete;
    gameplay->Draw();
    EXPECT_EQ(farm->draws, 1);
}

TEST_F(GamePlayTest, ALevelEntrySetsUpTheLevelAndPlays) {
    auto shellList = std::make_shared<TScreenList>();
    // The counting list would only record the request, so plain objects replace it and the
    // free-start counter for this test.
    gameplay->ScreenList = shellList;
    gameplay->beforeLevel = std::make_shared<TBeforeLevel>();
    shellList->ReadList(*camptest::StreamOf("V1\nLEVEL=001\nCOMIC=1\n"));
    gameplay->gameState = TGamePlay::GameStateSetNextScreen;
    gameplay->Logic();
    // The index has moved past the LEVEL entry to the COMIC entry, while the current level number
    // still names the level just entered.
    EXPECT_EQ(progress->ScreenListIndex, 1);
    EXPECT_EQ(gameplay->gameState, TGamePlay::GameStatePlaying);
    EXPECT_EQ(shellList->GetCurrentLevelNo(), u"001");
}

}  // namespace
