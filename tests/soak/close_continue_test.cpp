// The real program headless on the fake clock, closed by the window's close request and
// started again from what it saved: a kept game (normal 6.4, player Bot) taken by the
// title's jump prompt to the story's last comic and to the last bonus sale, and the
// title's trophy room revealing the trophies the kept player has won. What the files
// hold after the close and the Continue counts the score, the sale's points and money
// once, and keeps the reveals.
#include <gtest/gtest.h>

#include <cstring>

#include "campaign/game_play.h"
#include "campaign/high_score_list.h"
#include "campaign/save_data.h"
#include "dize/game_progress.h"
#include "framework/fade.h"
#include "framework/logic_clock.h"
#include "framework/widgets/list_box.h"
#include "framework/widgets/menu.h"
#include "framework/widgets/text_input_dialog.h"
#include "frontend/bonus_game_screen.h"
#include "frontend/comic_strip_screen.h"
#include "frontend/game_screen.h"
#include "frontend/map_screen.h"
#include "frontend/title_screen.h"
#include "frontend/trophy_room.h"
#include "platform/input/input.h"
#include "platform/system/fake_clock.h"
#include "studio/profile.h"
#include "studio/qb_player_manager.h"
#include "tests/bot/game_files.h"
#include "tests/startup/startup_fixture.h"

namespace starttest {
namespace {

constexpr const char* kPlayer = "Bot";
constexpr const char* kKept = "normal-6.4";
// The campaign's entries that the tests jump to: the last sale and the story's end.
constexpr int kLastSale = 56;
constexpr int kStoryEnd = 64;
// In the player file: trophy n's entry, and the points over all games.
constexpr size_t TrophyOffset(int n) {
    return 22 + 4 * size_t(n);
}
constexpr size_t kPointsOffset = 150;
// In the game file, after its frame's 10 bytes: the campaign index, the money, the stock.
constexpr size_t kIndexOffset = 10;
constexpr size_t kMoneyOffset = 22;
constexpr size_t kStockOffset = 90;
constexpr int KEY_F10 = 121;

int32_t IntAt(const std::string& bytes, size_t offset) {
    int32_t v = 0;
    if (bytes.size() >= offset + 4) std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

class CloseAndContinue : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(
            bot::LayKeptGame((bot::KeptGamesFolder() / kKept).string(), Profiles(), kPlayer, 1),
            "");
    }
    void TearDown() override {
        if (running) EndProgram();
    }

    fs::path Profiles() const { return folders.PerUser() / "profiles"; }
    std::string PlayerFile() const { return ReadFile(Profiles() / "Bot.dat"); }
    std::string GameFile() const { return ReadFile(Profiles() / "Bot_n.sav"); }

    // A start of the program up to the title's menu at rest, the kept player current.
    void Start() {
        FreshProcessState();
        plat::InstallPlatform(plat::Backend::Null);
        plat::Platform().dataPrefix = kShare.string() + "/";
        clock = &plat::InstallFakeClock(1000 + 7919 * ++starts);
        clock->SetLocalNow({2026, 3, 5, 9, 7, 3});
        CreateGlobals();
        GameInits();
        Game->FixedRateLogic->Init();
        running = true;
        ASSERT_TRUE(FramesUntil([] { return Game->CurrentTScreen == TitleScreen; }, 3000));
        ASSERT_TRUE(FramesUntil([] { return Game->GameFade->Active == 0; }, 400));
        // The intro, skipped; when the chooser asks for the player there is no intro, and
        // Enter would press its OK with nobody chosen.
        if (!TitleScreen->PlayerManager || !TitleScreen->PlayerManager->Active) {
            Key(13);
            Frames(30);
        }
        ASSERT_NO_FATAL_FAILURE(ChoosePlayer());
        ASSERT_TRUE(MenuDown());
        ASSERT_TRUE(currentProfile);
        ASSERT_EQ(currentProfile->Name, plat::FromUtf8(kPlayer));
    }
    // The first start finds the player's files with no player named: the chooser asks.
    void ChoosePlayer() {
        const auto chooser = TitleScreen->PlayerManager;
        if (!chooser || !chooser->Active) return;
        const TListBox& list = *chooser->ListBox;
        const auto at =
            std::find(list.Strings.begin(), list.Strings.end(), plat::FromUtf8(kPlayer));
        ASSERT_NE(at, list.Strings.end());
        ASSERT_TRUE(list.Box);
        const float band = float(list.LineHeight) * list.Scale;
        ClickAt(
            int(list.Box->X + 20),
            int(list.Box->Y + (float(at - list.Strings.begin() - list.TopIndex) + 0.5f) * band));
        ClickButton(chooser->Menu->FindButton(u"OK"));
        ASSERT_TRUE(FramesUntil([] { return !TitleScreen->PlayerManager; }, 300));
    }
    bool MenuDown() {
        return FramesUntil(
            [] {
                return Game->CurrentTScreen == TitleScreen && Game->GameFade->Active == 0 &&
                       TitleScreen->MenuCurrentPositionY == TTitleScreen::MenuPositionY;
            },
            3000);
    }
    // The window's close request; the program ends as its main ends it, saving.
    void Close() {
        Push(plat::EventId::AppTerminate, 0);
        Frames(2000);
        ASSERT_FALSE(running) << "the close was lost";
    }

    void Frame() {
        clock->Advance(5);
        if (Game->MainLogicLoop() == -1) {
            EndProgram();
            running = false;
            return;
        }
        Game->ScreenDraw();
    }
    void Frames(int n) {
        for (int i = 0; i < n && running; ++i) Frame();
    }
    bool FramesUntil(const std::function<bool()>& done, int n) {
        for (int i = 0; i < n && running && !done(); ++i) Frame();
        return running && done();
    }
    void Push(plat::EventId id, int data, int x = 0, int y = 0) {
        plat::Platform().input->PushEvent(plat::Event{id, data, x, y});
    }
    void Key(int code) {
        Push(plat::EventId::KeyDown, code);
        Push(plat::EventId::KeyUp, code);
    }
    void ClickAt(int x, int y) {
        plat::MoveMouse(x, y);
        Push(plat::EventId::MouseMove, 0, x, y);
        Push(plat::EventId::MouseDown, 1, x, y);
        Frame();
        Push(plat::EventId::MouseUp, 1, x, y);
        Frames(2);
    }
    void ClickButton(const TButtonRef& b) {
        ASSERT_TRUE(b);
        ClickAt(static_cast<int>(b->x) + b->w / 2, static_cast<int>(b->y) + b->h / 2);
    }
    void ClickOn(const std::shared_ptr<TScreenMenu>& menu, const char16_t* name) {
        const auto buttons = std::dynamic_pointer_cast<TMenu>(menu);
        ASSERT_TRUE(buttons);
        ClickButton(buttons->FindButton(name));
    }
    // Until the screen is current with its fade-in over.
    bool On(const std::shared_ptr<TScreen>& screen) {
        return FramesUntil(
            [&] { return Game->CurrentTScreen == screen && Game->GameFade->Active == 0; }, 3000);
    }

    // The title's Continue, with F10 held: the jump prompt, answered with the entry.
    void JumpTo(int index) {
        Push(plat::EventId::KeyDown, KEY_F10);
        ClickButton(TitleScreen->btnContinue);
        Push(plat::EventId::KeyUp, KEY_F10);
        ASSERT_TRUE(FramesUntil([] { return TitleScreen->WarpZoneInput != nullptr; }, 100));
        Frames(30);
        for (char c : std::to_string(index)) Push(plat::EventId::KeyChar, c);
        Frame();
        Key(13);
    }

    // The sale on show; its round-start window's button, then every buyer served at once
    // until the round is over, its result counted up and its button pressed.
    static TBonusGame& Sale() { return *BonusGameScreen->BonusGame; }
    void SellARound() {
        ASSERT_TRUE(FramesUntil([] { return Sale().WindowAtRest == 1; }, 2000));
        ASSERT_EQ(Sale().state, TBonusGame::StateRoundStart);
        ClickButton(Sale().Menu->FindButton(u"start"));
        ASSERT_EQ(Sale().state, TBonusGame::StatePlaying);
        for (int i = 0; i < 200 * 60 && running && Sale().state == TBonusGame::StatePlaying; ++i) {
            int place = -1;
            for (int p = 0; p < TBonusGame::kPlaces && place < 0; ++p)
                if (Sale().PlaceTaken[size_t(p)] &&
                    Sale().Buyers[size_t(p)].state == TBonusBuyer::Waiting)
                    place = p;
            if (place < 0) {
                Frame();
                continue;
            }
            float x = 0, y = 0;
            Sale().BallCentre(place, x, y);
            ClickAt(int(x), int(y));
        }
        ASSERT_EQ(Sale().SoldOut, 1);
        ASSERT_TRUE(FramesUntil(
            [] { return Sale().state == TBonusGame::StateResult && Sale().CountedUp == 1; }, 3000));
        ASSERT_TRUE(FramesUntil([] { return Sale().WindowAtRest == 1; }, 2000));
        ClickButton(Sale().Menu->FindButton(u"continuesmall"));
    }

    StartupFolders folders;
    plat::FakeClock* clock = nullptr;
    bool running = false;
    int starts = 0;
};

int TimesInTable(const TBramblewickDizeHighScoreList& table, int score) {
    int n = 0;
    for (const auto& e : table) n += e->Name == plat::FromUtf8(kPlayer) && e->Score == score;
    return n;
}

TEST_F(CloseAndContinue, TheStorysEndEntersTheScoreOnceThoughItsComicIsShownAgain) {
    const int money = IntAt(GameFile(), kMoneyOffset);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(TimesInTable(*HighscoreListNormal, money), 0);
    ASSERT_NO_FATAL_FAILURE(JumpTo(kStoryEnd));
    ASSERT_TRUE(On(ComicStripScreen));
    ASSERT_EQ(ComicStripScreen->ComicNumber, TComicStripScreen::kStoryEnd);
    ASSERT_TRUE(TGameProgress::Running());
    ASSERT_EQ(TGameProgress::Running()->Score, money);
    // Closed while the comic plays: the game is saved standing at the comic.
    Frames(400);
    ASSERT_NO_FATAL_FAILURE(Close());
    EXPECT_EQ(IntAt(GameFile(), kIndexOffset), kStoryEnd);

    ASSERT_NO_FATAL_FAILURE(Start());
    ClickButton(TitleScreen->btnContinue);
    ASSERT_TRUE(On(ComicStripScreen)) << "Continue shows the comic again";
    EXPECT_EQ(TimesInTable(*HighscoreListNormal, money), 0) << "not until the story has ended";
    ClickButton(ComicStripScreen->btnSkip);
    // The story's end leads to the title.
    ASSERT_TRUE(MenuDown());
    EXPECT_EQ(TimesInTable(*HighscoreListNormal, money), 1);
    ASSERT_NO_FATAL_FAILURE(Close());

    // The table as the next start reads it from its file.
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(TimesInTable(*HighscoreListNormal, money), 1);
}

TEST_F(CloseAndContinue, ASaleLeftAfterARoundCountsItsPointsAndMoneyOnceWhenContinued) {
    const int points = IntAt(PlayerFile(), kPointsOffset);
    const int money = IntAt(GameFile(), kMoneyOffset);
    // The kept farm's twelve crops: a round of ten, then one of two.
    ASSERT_EQ(IntAt(GameFile(), kStockOffset + 4 * 7), 12);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(JumpTo(kLastSale));
    ASSERT_TRUE(On(BonusGameScreen));
    ASSERT_NO_FATAL_FAILURE(SellARound());
    ASSERT_GT(Sale().Takings, 0);
    ASSERT_TRUE(FramesUntil([] { return Sale().WindowAtRest == 1; }, 2000));
    ASSERT_EQ(Sale().RoundIndex, 1) << "the second round's start window";
    // Closed between the rounds: nothing of the sale is kept yet.
    ASSERT_NO_FATAL_FAILURE(Close());
    EXPECT_EQ(IntAt(PlayerFile(), kPointsOffset), points);
    EXPECT_EQ(IntAt(GameFile(), kMoneyOffset), money);
    EXPECT_EQ(IntAt(GameFile(), kStockOffset + 4 * 7), 12);
    EXPECT_EQ(IntAt(GameFile(), kIndexOffset), kLastSale);

    // Continued: the whole sale again, both rounds, and on to the chapter map.
    ASSERT_NO_FATAL_FAILURE(Start());
    ClickButton(TitleScreen->btnContinue);
    ASSERT_TRUE(On(BonusGameScreen));
    EXPECT_EQ(Sale().Supplies[7], 10);
    EXPECT_EQ(Sale().Stock[7], 2);
    ASSERT_NO_FATAL_FAILURE(SellARound());
    ASSERT_NO_FATAL_FAILURE(SellARound());
    const int takings = Sale().Takings;
    ASSERT_TRUE(On(MapScreen));
    ASSERT_NO_FATAL_FAILURE(Close());
    EXPECT_EQ(IntAt(PlayerFile(), kPointsOffset), points + takings) << "the sale's points once";
    EXPECT_EQ(IntAt(GameFile(), kMoneyOffset), money + takings);
    EXPECT_EQ(IntAt(GameFile(), kStockOffset + 4 * 7), 0);
    EXPECT_EQ(IntAt(GameFile(), kIndexOffset), kLastSale + 1);
}

TEST_F(CloseAndContinue, TheTitlesTrophyRoomKeepsItsRevealsThroughContinue) {
    // The kept player has won trophies 9, 11 and 13, none revealed yet.
    const std::string kept = PlayerFile();
    const std::string game = GameFile();
    const int won[] = {9, 11, 13};
    for (int n : won) ASSERT_EQ(IntAt(kept, TrophyOffset(n)), 1) << n;
    ASSERT_NO_FATAL_FAILURE(Start());
    ClickOn(TitleScreen->Menu, u"trophyroom2");
    ASSERT_TRUE(On(TrophyRoomScreen));
    ASSERT_EQ(TrophyRoomScreen->ReturnScreen, 1);
    ASSERT_TRUE(FramesUntil(
        [&] {
            const auto& list = currentProfile->savedata->TrophiesList;
            return list[9] == 2 && list[11] == 2 && list[13] == 2;
        },
        200 * 20));
    for (int n : won) EXPECT_EQ(IntAt(PlayerFile(), TrophyOffset(n)), 2) << n;
    EXPECT_EQ(GameFile(), game) << "the title has no game in play to write";

    // Back on the title, Continue reads the player file anew.
    Key(27);
    ASSERT_TRUE(MenuDown());
    ClickButton(TitleScreen->btnContinue);
    ASSERT_TRUE(On(GameScreen));
    for (int n : won) EXPECT_EQ(currentProfile->savedata->TrophiesList[size_t(n)], 2) << n;
    ASSERT_NO_FATAL_FAILURE(Close());
    for (int n : won) EXPECT_EQ(IntAt(PlayerFile(), TrophyOffset(n)), 2) << n;

    // The next visit has nothing left to reveal.
    ASSERT_NO_FATAL_FAILURE(Start());
    ClickOn(TitleScreen->Menu, u"trophyroom2");
    ASSERT_TRUE(On(TrophyRoomScreen));
    EXPECT_EQ(TrophyRoomScreen->WereAnyInRevealState, 0);
}

}  // namespace
}  // namespace starttest
