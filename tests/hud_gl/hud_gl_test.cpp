// The HUD bar in the real program on a private Xvfb with Mesa, with our own pictures:
// a five-customer level drops in with one "move1", an order icon's tooltip shows after
// 350 ms, delivered goods are reserved as the barn hands them on and their arrivals
// stamp a customer, raise it away and bring the next one in. Golden pictures of the bar
// at rest, the relaxed and the free-mode bars, both tooltips and the seed gauges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../startup/startup_fixture.h"
#include "campaign/customer.h"
#include "campaign/game_gui.h"
#include "campaign/game_play.h"
#include "campaign/hud_ends.h"
#include "campaign/level_data.h"
#include "campaign/level_progress.h"
#include "campaign/save_data.h"
#include "campaign/save_game.h"
#include "dize/farmplay.h"
#include "dize/play_shell.h"
#include "dize/running_level.h"
#include "dize/side_quest.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/logic_clock.h"
#include "framework/sound_bank.h"
#include "framework/widgets/studio_mouse.h"
#include "frontend/game_screen.h"
#include "platform/graphics/graphics.h"
#include "platform/input/input.h"
#include "platform/system/clock.h"
#include "platform/system/fake_clock.h"
#include "platform/system/system_services.h"
#include "studio/profile.h"
#include "studio/studio_funcs.h"
#include "tests/platform_gl/xvfb.h"
#include "tests/support/golden.h"

namespace starttest {
namespace {

const auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new bwdtest::XvfbEnvironment);

// The program's sound bank, noting every sound asked for by name.
class TracingBank : public TSoundBank {
public:
    std::shared_ptr<TSoundBank> real;
    std::vector<std::string> asked;
    std::shared_ptr<TGameSound> Find(const String& name) override {
        asked.push_back(plat::ToUtf8(name));
        return real->Find(name);
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& a : asked) n += a == name;
        return n;
    }
};

class HudOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        FreshProcessState();
        plat::InstallPlatform(plat::Backend::Real);
        plat::Platform().audio = plat::CreateAudio(plat::Backend::Null);
        plat::Platform().system = plat::CreateSystemServices(plat::Backend::Null);
        plat::Platform().dataPrefix = kShare.string() + "/";
        clock = &plat::InstallFakeClock(1000);
    }
    void TearDown() override {
        if (trace) sounds = trace->real;
        Shutdown(1);
        ForgetRun();
        gameGUI.reset();
        GameScreen.reset();
        currentProfile.reset();
        plat::ShutdownPlatform();
    }
    // Windowed, the pointer's draw reads the system's pointer again: the test's pointer
    // is pushed anew before every frame.
    void Frame() {
        plat::Platform().input->PushEvent(
            plat::Event{plat::EventId::MouseMove, 0, pointerX, pointerY});
        clock->Advance(5);
        Game->MainLogicLoop();
        Game->ScreenDraw();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void MoveTo(int x, int y) {
        pointerX = x;
        pointerY = y;
    }
    // Start-up to the title with a new player, then a game of the mode with a level of
    // the customers given as level-file values, entered as the title continues a game
    // inside a level under way.
    void EnterLevel(int gameType, const std::vector<String>& customers) {
        CreateGlobals();
        GameInits();
        Game->FixedRateLogic->Init();
        for (int i = 0; i < 3 && Game->CurrentTScreen != TitleScreen; ++i) Frame();
        ASSERT_EQ(Game->CurrentTScreen, TitleScreen);
        for (char16_t c : String(u"Ada"))
            plat::Platform().input->PushEvent(plat::Event{plat::EventId::KeyChar, c, 0, 0});
        Frames(5);
        for (int i = 0; i < 2; ++i) {
            plat::Platform().input->PushEvent(plat::Event{plat::EventId::KeyDown, 13, 0, 0});
            plat::Platform().input->PushEvent(plat::Event{plat::EventId::KeyUp, 13, 0, 0});
            Frames(5);
        }
        ASSERT_TRUE(currentProfile && currentProfile->savedata);
        trace = std::make_shared<TracingBank>();
        trace->real = sounds;
        sounds = trace;

        TSaveData& record = *currentProfile->savedata;
        record.gameType = gameType;
        if (!record.savegame) record.savegame = std::make_shared<TSaveGame>();
        TSaveGame& game = *record.savegame;
        game.GameProgress->ScreenListIndex = 4;
        game.GameProgress->CurrentChapter = 2;
        game.GameProgress->CurrentLevel = 3;
        game.GameProgress->hasShownLevelStartWindow = 1;
        game.LevelData = std::make_shared<TLevelData>();
        game.LevelData->TimeLimit = 300;
        for (const auto& value : customers) game.LevelData->AddCustomer(value);
        game.LevelProgress = std::make_shared<TLevelProgress>();
        game.LevelProgress->SetFromLevelData(game.LevelData);
        game.LevelProgress->TimeLeft = 180;
        record.hasUnsavedGameplay = 1;
        gameplay->gameState = TGamePlay::GameStateSetNextScreen;
        gameplay->HasBeenSetToNextScreen = 0;
        gameplay->forcePlayMusic = 1;
        Game->GameFade->Init(500, 1, nullptr, 1, 0, nullptr);
        Game->DestinationTScreen = GameScreen;
        Frames(210);
        ASSERT_EQ(Game->CurrentTScreen, GameScreen);
        ASSERT_EQ(Game->GameFade->Active, 0);
    }
    plat::TList<TCustomer>& Customers() {
        return *currentProfile->savedata->savegame->LevelProgress->CustomerLeft;
    }
    // Frames until the bar has dropped in and every customer rests on its plank.
    void Settle() {
        for (int i = 0; i < 700 && !(gameGUI->HudBounced && gameGUI->HudCurrentPositionX == 0); ++i)
            Frame();
        Frames(150);
    }
    // The HUD alone over a plain background, read back before any flip.
    plat::PixmapPtr HudShot(bool tooltip = false) {
        plat::SetColor(40, 70, 40);
        plat::Cls();
        plat::SetColor(255, 255, 255);
        plat::SetAlpha(1);
        if (TGameProgress::RunningGameType() == 3) {
            gameGUI->DrawFreeModeHUD();
        } else {
            gameGUI->DrawHUD();
        }
        if (tooltip) {
            if (gameGUI->MouseWasOverThisButton != -1)
                gameGUI->DrawCropPopup(gameGUI->MouseWasOverThisButton, gameGUI->MouseOverProduct);
            gameGUI->DrawPopups();
        }
        return plat::GrabPixmap(0, 0, 1024, 768);
    }

    StartupFolders folders;
    plat::FakeClock* clock = nullptr;
    std::shared_ptr<TracingBank> trace;
    int pointerX = 5, pointerY = 400;
};

TEST_F(HudOnScreen, FiveCustomersDropInAreServedAndTheNextComes) {
    EnterLevel(
        1, {u"1,1-MI", u"2,2-EG,1-WO,3-FL", u"3,1-PI,1-SW,2-IC,1-BMI,4-WH", u"4,2-CO", u"5,1-OR"});
    ASSERT_EQ(Customers().Count(), 5u);
    EXPECT_EQ(trace->Count("move1"), 0) << "still dropping in";
    Settle();
    EXPECT_EQ(trace->Count("move1"), 1);
    EXPECT_EQ(bwdtest::MatchGolden(HudShot(), "hud_five_customers"), "");

    // The pointer on the first customer's milk: the tooltip after 350 ms.
    const auto milk = Customers().First()->ProductList->First();
    MoveTo(static_cast<int>(milk->X) - 10, 15);
    Frame();  // the frame that first sees the pointer there
    const int64_t from = plat::MilliSecs();
    int64_t shown = 0;
    for (int i = 1; i <= 120 && !shown; ++i) {
        Frame();
        if (gameGUI->mouseAbovePreviousCropsButton == 8 &&
            gameGUI->cropPopupCounter->GetRatioInv() > 0.7f)
            shown = plat::MilliSecs() - from;
    }
    // A frame of the loop is a tick and the 3 ms rest after the flip.
    EXPECT_NEAR(static_cast<double>(shown), 350, 10);
    Frames(40);
    EXPECT_EQ(bwdtest::MatchGolden(HudShot(true), "hud_tooltip_product"), "");
    MoveTo(5, 400);

    // Goods reach the barn: the milk is reserved, the wool goes to the second customer,
    // corn (only the fourth wants it) to the bonus stock.
    TRunningLevel& level = TPlayShell::Level();
    level.HarvestedItem(8, 600, 400);
    level.HarvestedItem(9, 600, 400);
    level.HarvestedItem(6, 600, 400);
    EXPECT_EQ(milk->DeleteCount, 1);
    EXPECT_EQ(Customers().ValueAtIndex(1)->ProductList->ValueAtIndex(1)->DeleteCount, 1);
    EXPECT_EQ(Customers().ValueAtIndex(3)->ProductList->First()->DeleteCount, 0);

    // The milk arrives: stamp, rise, and the fourth customer appears on plank 3.
    auto first = Customers().First();
    auto fourth = Customers().ValueAtIndex(3);
    first->UnitArrived(milk);
    EXPECT_EQ(first->State, 3);
    Frames(110);
    EXPECT_EQ(trace->Count("stamp"), 1);
    for (int i = 0; i < 200 && Customers().Contains(first); ++i) Frame();
    EXPECT_FALSE(Customers().Contains(first));
    EXPECT_EQ(fourth->Position, 3);
    EXPECT_EQ(fourth->State, 4);
    Frames(320);
    EXPECT_EQ(fourth->State, 2);
    EXPECT_EQ(fourth->DrawY, fourth->Y);
}

TEST_F(HudOnScreen, TheRelaxedBarAndTheToolTooltip) {
    EnterLevel(0, {u"6,1-MI,2-EG", u"7,3-WO"});
    Settle();
    EXPECT_EQ(bwdtest::MatchGolden(HudShot(), "hud_relaxed"), "");
    const auto move = gameGUI->MainMenu->FindButton(u"move");
    ASSERT_TRUE(move);
    MoveTo(static_cast<int>(move->x) + 5, static_cast<int>(move->y) + 5);
    Frames(120);
    EXPECT_EQ(bwdtest::MatchGolden(HudShot(true), "hud_tooltip_tool"), "");
}

// The side quest's letter and both result windows over a plain background: the grid
// packs its cells in fours from (387, 320), the feathers after the wool; the thanks
// window shows the bonus of the time left, the failure window none.
TEST_F(HudOnScreen, TheSideQuestsLetterAndResultWindows) {
    EnterLevel(3, {});
    const std::shared_ptr<TSideQuest> side = gameplay->farmplay->sideQuest;
    ASSERT_TRUE(side);
    side->quest = TQuest::Create();
    TQuest& quest = *side->quest;
    for (TQuestCount& goods : quest.numGoods) goods.count = 0;
    for (const auto& [product, count] :
         {std::pair{1, 12}, {9, 4}, {7, 3}, {8, 2}, {109, 1}, {107, 1}})
        quest.numGoods[size_t(TQuest::GetQuestItemID(product))].count = count;
    quest.time = TQuest::CalculateTime(quest);
    quest.payment = TQuest::CalculatePayment(quest);
    quest.timeText = zqTimeGetString(quest.time);
    quest.paymentText = zqGetMoneyString(quest.payment);
    quest.currTime->Init(quest.time, 0, 0, 0, 0);
    quest.currTime->Reset();
    const auto shot = [&] {
        plat::SetColor(40, 70, 40);
        plat::Cls();
        plat::SetColor(255, 255, 255);
        plat::SetAlpha(1);
        side->Draw();
        return plat::GrabPixmap(0, 0, 1024, 768);
    };
    side->questState = TSideQuest::questStateShowQuestDetails;
    EXPECT_EQ(bwdtest::MatchGolden(shot(), "quest_letter"), "");

    side->questState = TSideQuest::questStateQuestOverMessage;
    quest.text = u"Thank you! My shop shelves are full again.";
    quest.currTime->Counter = quest.currTime->Length[0] * 0.47f;
    EXPECT_EQ(bwdtest::MatchGolden(shot(), "quest_done"), "");

    side->questState = TSideQuest::questStateQuestFailedMessage;
    quest.text = u"Too late, I am afraid. Perhaps next time.";
    quest.currTime->Counter = 0;
    quest.currTime->Active = 0;
    ASSERT_EQ(quest.GetTimeBonus(), 0);
    EXPECT_EQ(bwdtest::MatchGolden(shot(), "quest_failed"), "");
}

TEST_F(HudOnScreen, TheFreeModeBarWithThreeGoodsAndTheSeedGauges) {
    EnterLevel(3, {});
    // An order drawn as a letter brings it, then set to three goods, its clock as new.
    auto side = std::make_shared<TSideQuest>();
    side->Clear();
    side->quest = TQuest::Create();
    for (TQuestCount& goods : side->quest->numGoods) goods.count = 0;
    for (const auto& [product, count] : {std::pair{8, 3}, {10, 2}, {112, 1}})
        side->quest->numGoods[size_t(TQuest::GetQuestItemID(product))].count = count;
    side->quest->time = TQuest::CalculateTime(*side->quest);
    side->quest->currTime->Init(side->quest->time, 0, 0, 0, 0);
    side->quest->currTime->Reset();
    side->questState = 3;
    gameplay->farmplay->sideQuest = side;
    gameGUI->UpdateFreeModeHudDropPosition();
    Settle();
    EXPECT_EQ(bwdtest::MatchGolden(HudShot(), "hud_free_mode"), "");

    TGameProgress& progress = *currentProfile->savedata->savegame->GameProgress;
    const int bags[] = {0, 1, 7, 8, 15, 16};
    for (int i = 1; i <= 6; ++i) progress.numCrops[size_t(i)] = bags[i - 1];
    plat::SetColor(40, 70, 40);
    plat::Cls();
    plat::SetColor(255, 255, 255);
    gameGUI->DrawCropsMeasure();
    EXPECT_EQ(bwdtest::MatchGolden(plat::GrabPixmap(0, 0, 1024, 768), "hud_seed_gauges"), "");
}

}  // namespace
}  // namespace starttest
