// The studio game object's tick: the late pause gate, Command+Q, the studio mouse
// before the screen logic; and its streamed-music bookkeeping.
#include <gtest/gtest.h>

#include "framework/channels.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/screen.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/services.h"
#include "platform/system/fake_clock.h"
#include "studio/corvantis_game.h"

namespace {

// Counts its logic ticks and notes the studio mouse it saw.
class CountingScreen : public TScreen {
public:
    int ticks = 0;
    // Stays at -1 until the first tick, so a Logic that never ran cannot pass for a mouse
    // position.
    int mouseX = -1;
    int Logic() override {
        ++ticks;
        // Read inside Logic, this is the position the screen itself would work with, not the one
        // left after the tick.
        mouseX = kmouse->x;
        return 0;
    }
};

// Sets up a studio game with a counting screen on a clock that moves only when a test advances it,
// which makes the pause limit exact to the millisecond. The game is held twice: as Game, the
// global the framework uses, and as game, for the studio type's own methods.
class CorvantisGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::InstallPlatform(plat::Backend::Null);
        clock = &plat::InstallFakeClock(10000);
        ResetInputTables();
        game = std::make_shared<TCorvantisGame>();
        Game = game;
        screen = std::make_shared<CountingScreen>();
        Game->CurrentTScreen = screen;
        // Start-up time is taken from the fake clock, so a test's Advance calls add up to the time
        // since start-up.
        StartTime = plat::MilliSecs();
        kmouse = std::make_shared<QMMouse>();
    }
    void TearDown() override {
        ResetInputTables();
        Game.reset();
        plat::ShutdownPlatform();
    }
    plat::FakeClock* clock = nullptr;
    std::shared_ptr<TCorvantisGame> game;
    std::shared_ptr<CountingScreen> screen;
};

TEST_F(CorvantisGameTest, APauseHoldsTheLogicOnlyFiveSecondsAfterStartUp) {
    Game->Paused = 1;
    clock->Advance(3000);
    EXPECT_EQ(game->LogicWrapper(), 1);
    EXPECT_EQ(screen->ticks, 1);
    clock->Advance(2000);  // exactly 5000: still runs
    EXPECT_EQ(game->LogicWrapper(), 1);
    EXPECT_EQ(screen->ticks, 2);
    // One millisecond more makes 5001, past the limit: the wrapper returns 0 and the screen's
    // count stays at 2.
    clock->Advance(1);
    EXPECT_EQ(game->LogicWrapper(), 0);
    EXPECT_EQ(screen->ticks, 2);
}

TEST_F(CorvantisGameTest, TheScreenLogicSeesTheStudioMouseOfItsOwnTick) {
    // Only the framework's pointer is moved; the screen reads kmouse, so 321 shows up only if the
    // wrapper updates kmouse before it calls Logic.
    Game->Mouse->x = 321;
    game->LogicWrapper();
    EXPECT_EQ(screen->mouseX, 321);
}

TEST_F(CorvantisGameTest, CommandQAsksToQuitAndQAloneStaysForTheScreens) {
    Keys[81] = 1;
    game->CheckCommandQForMac();
    EXPECT_EQ(Game->TerminatedEvent, 0);
    EXPECT_EQ(Keys[81], 1);
    // With key 91 held as well, the waiting Q hit is taken: Keys[81] drops to 0, so no screen acts
    // on it afterwards.
    KeyStates[91] = 1;
    game->CheckCommandQForMac();
    EXPECT_EQ(Game->TerminatedEvent, 1);
    EXPECT_EQ(Keys[81], 0);
}

TEST_F(CorvantisGameTest, StreamedMusicKeepsItsNameWhileMusicIsOff) {
    Game->Music = 0;
    Game->MusicRestart = 0;
    game->MusicStreamLoad(u"title.ogg", 1);
    EXPECT_EQ(Game->MusicFileName, u"title.ogg");
    EXPECT_EQ(Game->MusicRestart, 1);
    // With music off, playing still copies the file name to MusicName, and neither play nor stop
    // clears the restart mark that the load set.
    game->MusicStreamPlay();
    EXPECT_EQ(Game->MusicName, u"title.ogg");
    EXPECT_EQ(Game->MusicRestart, 1);
    game->MusicStreamStop();
    EXPECT_EQ(Game->MusicRestart, 1);
}

TEST_F(CorvantisGameTest, SoundStopGivesEveryPoolMemberAFreshChannel) {
    Game->ChannelsCreate(4);
    std::vector<std::shared_ptr<plat::Channel>> before;
    // Holding the old channels keeps them alive, so a new one cannot land on a freed address and
    // look unchanged.
    for (const auto& member : *Game->Channels) before.push_back(member->Channel);
    ASSERT_EQ(before.size(), 4u);
    game->SoundStop();
    size_t i = 0;
    for (const auto& member : *Game->Channels) {
        EXPECT_NE(member->Channel, before[i++]);
        EXPECT_TRUE(member->Channel);
    }
}

}  // namespace
