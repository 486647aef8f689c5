// The campaign's comic, chapter-map and bonus-game screens: reached from the campaign list
// through the front end's screen hook, each told what it shows, and each handing the
// campaign on to its next entry exactly once, as its contract says.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "campaign/high_score_list.h"
#include "campaign/save_data.h"
#include "framework/input_layer.h"
#include "frontend/bonus_game_screen.h"
#include "frontend/comic_strip_screen.h"
#include "frontend/map_screen.h"
#include "frontend/startup.h"
#include "frontend/title_screen.h"
#include "level_fixture.h"
#include "platform/core/string_util.h"
#include "platform/io/bank.h"
#include "resources/pak_manager.h"
#include "studio/image_db.h"
#include "studio/picture_slots.h"
#include "studio/profile.h"
#include "studio/startup_globals.h"
#include "tests/support/silent_wave.h"

namespace leveltest {
namespace {

// A comic of one talk bubble and a long wait.
constexpr const char* kScript =
    "COMIC1\nSCENE=back\nFIGURE=ada,fig,300,500,mouth,0,-40\n"
    "TALK=ada,Line 1,,400,200,L\nSOUND=loop,LOOP\nWAIT=4000\nEND\n";

// Holds the front end's screens with just enough behind them to run: loose script files, a picture
// list, one line of comic text and a short campaign list. Enter() goes through the campaign's
// hook, Show() and Step() then run a screen directly, without the framework's screen change.
class EntryScreensTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        ButtonPictures("continue", 150, 54);
        ButtonPictures("backtomenu", 220, 36);
        ButtonPictures("skipcomic", 100, 54);
        Sound("sound/zoom");
        Sound("sound/loop");
        sounds->Load(u"zoom", 1.0f, 1.0f, u"", 0);
        sounds->Load(u"loop", 1.0f, 1.0f, u"", 1);
        std::filesystem::create_directories(plat::ToUtf8(Path("resources")));
        // Both comics get the same script. The files are written before the pack manager is
        // created below; the tests that add a comic later create the manager again for the same
        // reason.
        for (int n : {1, 9})
            std::ofstream(plat::ToUtf8(Path("resources/comic" + std::to_string(n) + ".dat")),
                          std::ios::binary)
                << kScript;
        ResourcesPath = Path("resources/");
        pakManager = TPakFileManager::Create(ResourcesPath, u".pak");
        imdb = plat::New<QMImageDB>();
        // The three picture names the script uses. The comic checks its names when it is set up,
        // so one left out would end the test with an error.
        for (const char16_t* p : {u"back", u"fig", u"mouth"}) imdb->Add(p, 0, 1, 0, 0, 0, 1);
        ComicStripText = std::make_shared<QMGameText>();
        ComicStripText->ReadText(u"[TEXT]\nLine 1\nHello there!\n");
        ComicStripScreen = std::make_shared<TComicStripScreen>();
        MapScreen = std::make_shared<TMapScreen>();
        BonusGameScreen = std::make_shared<TBonusGameScreen>();
        TitleScreen = std::make_shared<TTitleScreen>();
        InstallCampaignScreens();
        TGameProgress::Current = [this] { return progress.get(); };
        // Entries are counted from 1, with the V1 line left out: 1 is comic 9, 2 the map of
        // chapter 2, 3 bonus sale 4, 4 the level, 5 comic 1 and 6 the end. The numbers passed to
        // Enter() in the tests are these.
        const std::string list = "V1\nCOMIC=9\nMAP=2\nBONUS=4\nLEVEL=001\nCOMIC=1\nEND\n";
        auto stream = plat::OpenBankStream(
            plat::New<plat::Bank>(std::vector<uint8_t>(list.begin(), list.end())));
        shell->ScreenList->ReadList(*stream);
    }
    // The campaign's hook is emptied before the screens it leads to are released, and the base
    // fixture is taken down last.
    void TearDown() override {
        TScreenList::Screens = CampaignScreens{};
        ComicStripScreen.reset();
        MapScreen.reset();
        BonusGameScreen.reset();
        TitleScreen.reset();
        ComicStripText.reset();
        HighscoreListNormal.reset();
        imdb.reset();
        pakManager.reset();
        LevelTest::TearDown();
    }
    // Stores the index in the progress as well as passing it on, because the screens later raise
    // the stored one. The result is the screen the game is heading for, not yet loaded.
    std::shared_ptr<TScreen> Enter(int index) {
        progress->ScreenListIndex = index;
        shell->ScreenList->SetNextScreen(index);
        return Game->DestinationTScreen;
    }
    // The screen loaded and started as a screen change does, its fade-in over.
    void Show(const std::shared_ptr<TScreen>& screen) {
        screen->Load();
        screen->Start();
        // Clears the marks of the screen change. The music counter and the two shell fields are
        // set to the opposite of what a move to the next entry leaves, so a later check sees what
        // the screen did and not what Enter() did.
        Game->GameFade->Active = 0;
        Game->MusicFadeOutCounter = 0;
        shell->gameState = TGamePlay::GameStateNotInProgress;
        shell->HasBeenSetToNextScreen = 1;
    }
    // Calls the screen's Logic itself, so it runs whether or not the game counts it as the current
    // screen. The mouse clicks are brought up to date first, because Logic reads them.
    void Step(const std::shared_ptr<TScreen>& screen, int ticks = 1) {
        for (int i = 0; i < ticks; ++i)
            Tick([&] {
                kmouse->UpdateMouseClicks();
                screen->Logic();
            });
    }
    // A click just inside the button, then a tick of the screen.
    void Press(const TButtonRef& b, const std::shared_ptr<TScreen>& on) {
        // A null button stops the helper here, before it is dereferenced for its position.
        ASSERT_TRUE(b);
        const int x = static_cast<int>(b->x) + 4, y = static_cast<int>(b->y) + 4;
        MoveMouse(x, y);
        Push(plat::EventId::MouseDown, 1, x, y);
        Push(plat::EventId::MouseUp, 1, x, y);
        Step(on);
    }
    // The index is one higher than the entry that was shown, and the shell is told to fetch the
    // next screen, with the mark that it has done so taken back. A second step would give index +
    // 2 and fail.
    void ExpectOnToTheNextEntry(int index) const {
        EXPECT_EQ(progress->ScreenListIndex, index + 1);
        EXPECT_EQ(shell->gameState, TGamePlay::GameStateSetNextScreen);
        EXPECT_EQ(shell->HasBeenSetToNextScreen, 0);
    }
};

TEST_F(EntryScreensTest, TheStoryEndingComicUnlocksEntersTheScoreOnceAndMovesOn) {
    currentProfile = QMProfile::Create(u"Ada");
    TSaveData& record = *currentProfile->savedata;
    record.gameType = 1;
    progress->Score = 123456;
    HighscoreListNormal = std::make_shared<TBramblewickDizeHighScoreList>();
    HighscoreListNormal->Create(u"normal", 10);
    HighscoreListNormal->CreateDefault();
    ASSERT_EQ(Enter(1), ComicStripScreen);
    EXPECT_EQ(ComicStripScreen->ComicNumber, 9);
    EXPECT_EQ(ComicStripScreen->ReturnScreen, 2) << "from the campaign";
    // The list counts from 0, so comic 9 is element 8. Element 9 is unlocked along with it, while
    // element 7, comic 8, stays locked because it was not shown.
    EXPECT_EQ(record.UnlockedComicStrips[8], 1);
    EXPECT_EQ(record.UnlockedComicStrips[9], 1);
    EXPECT_EQ(record.UnlockedComicStrips[7], 0);
    EXPECT_EQ(record.unlockedExtraMode, 1);
    // Counts the entries and does not stop at the first, so a score entered twice shows as 2.
    auto named = [] {
        int n = 0;
        for (const auto& e : *HighscoreListNormal) n += e->Name == u"Ada" && e->Score == 123456;
        return n;
    };
    // A game saved while the comic plays stands at the comic: the score goes in as the
    // campaign moves past it.
    EXPECT_EQ(named(), 0);
    Show(ComicStripScreen);
    ComicStripScreen->SkipStrip();
    EXPECT_EQ(named(), 1);
    ExpectOnToTheNextEntry(1);
    // The table on disk holds the name once.
    {
        auto onDisk = std::make_shared<TBramblewickDizeHighScoreList>();
        onDisk->Create(u"normal", 10);
        // Makes sure that the second list reads the very file the first one wrote; with another
        // path the count below would prove nothing.
        ASSERT_EQ(onDisk->filepath, HighscoreListNormal->filepath);
        onDisk->Load();
        int n = 0;
        for (const auto& e : *onDisk) n += e->Name == u"Ada" && e->Score == 123456;
        EXPECT_EQ(n, 1);
    }
    // The next save of the player file puts the unlocks at offsets 18, 122 and 126 (the
    // record's part of the file begins at byte 10).
    {
        auto bank = plat::New<plat::Bank>(std::vector<uint8_t>{});
        auto out = plat::OpenBankStream(bank);
        SaveProfileGameData(*out);
        const auto bytes = bank->Bytes();
        // The stream starts at the record, ten bytes into the file, so file offset 18 is byte 8
        // here, 122 is byte 112 and 126 is byte 116.
        for (size_t offset : {18u, 122u, 126u}) {
            ASSERT_GE(bytes.size(), offset - 10 + 4);
            int32_t v = 0;
            // The size is checked first because this reads four bytes from the place; memcpy also
            // does without an aligned address.
            std::memcpy(&v, bytes.data() + offset - 10, 4);
            EXPECT_EQ(v, 1) << "offset " << offset;
        }
    }

    // A replay from the gallery unlocks nothing and enters nothing again.
    record.unlockedExtraMode = 0;
    // Comes with extra mode locked again by hand, so an unlock during the replay would show. The
    // return value 1 for the gallery, against 2 for the campaign, is what tells the two ways in
    // apart.
    ComicStripScreen->InitFromGallery(9);
    EXPECT_EQ(ComicStripScreen->ReturnScreen, 1);
    EXPECT_EQ(record.unlockedExtraMode, 0);
    EXPECT_EQ(named(), 1);

    ComicStripScreen->SkipStrip();
    EXPECT_EQ(named(), 1);

    // In extra mode no table changes.
    record.gameType = 4;
    progress->Score = 999999;
    ASSERT_EQ(Enter(1), ComicStripScreen);
    Show(ComicStripScreen);
    ComicStripScreen->SkipStrip();
    // Looks through the whole table, since a score that high could otherwise stand in it under
    // some other name.
    for (const auto& e : *HighscoreListNormal) EXPECT_NE(e->Score, 999999);
}

TEST_F(EntryScreensTest, AVoicedBubbleLastsItsVoiceAndABeatWhetherOrNotTheVoiceIsHeard) {
    // A voice of one second; the test's sound device plays nothing, as a machine without
    // sound does, and with speech switched off nothing is played at all.
    Game->SpeechPath = Path("speech/");
    std::filesystem::create_directories(plat::ToUtf8(Path("speech")));
    // 22050 samples are the one second of the voice, which makes 200 ticks at 5 ms each.
    std::ofstream(plat::ToUtf8(Path("speech/hello.ogg")), std::ios::binary)
        << bwdtest::SilentWave(22050);
    std::ofstream(plat::ToUtf8(Path("resources/comic2.dat")), std::ios::binary)
        << "COMIC1\nSCENE=back\nFIGURE=ada,fig,300,500,mouth,0,-40\n"
           "TALK=ada,Line 1,hello.ogg,400,200,L\nWAIT=4000\nEND\n";
    // Created again because comic2.dat was written after the fixture made the first one.
    pakManager = TPakFileManager::Create(ResourcesPath, u".pak");
    // With speech off the length still has to come from the voice file, or the bubbles would run
    // at another pace for a player who has switched it off.
    for (const int speech : {1, 0}) {
        SCOPED_TRACE("speech " + std::to_string(speech));
        Game->Speech = speech;
        ComicStripScreen->InitFromGallery(2);
        Show(ComicStripScreen);
        ASSERT_TRUE(ComicStripScreen->CurrentBubble);
        EXPECT_NEAR(ComicStripScreen->CurrentBubble->voiceTicks, 200.0f, 1.0f);
        // Stops 10 ticks short of the voice's 200; the 20 ticks after it end 10 past. The margins
        // leave room for the length being off by a tick.
        Step(ComicStripScreen, 190);
        EXPECT_EQ(ComicStripScreen->Talking(), 1) << "the mouth moves while the voice lasts";
        Step(ComicStripScreen, 20);
        EXPECT_EQ(ComicStripScreen->Talking(), 0) << "and stops with it";
        ASSERT_TRUE(ComicStripScreen->CurrentBubble) << "the bubble stays a beat longer";
        // At 210 ticks the hold has already begun, so a full hold more takes the bubble past its
        // end, and the script goes on to its WAIT.
        Step(ComicStripScreen, int(TComicStripScreen::kVoiceHoldTicks));
        EXPECT_FALSE(ComicStripScreen->CurrentBubble);
        EXPECT_GT(ComicStripScreen->WaitTicks, 0.0f);
    }
}

TEST_F(EntryScreensTest, ACampaignComicTalksThenEndsOnceWithTheIndexRaisedOnce) {
    ASSERT_EQ(Enter(5), ComicStripScreen);
    Show(ComicStripScreen);
    EXPECT_EQ(Game->IgnoreEscapeKey, 1) << "the comic takes Escape itself";
    ASSERT_TRUE(ComicStripScreen->CurrentBubble) << "the first bubble shows at once";
    EXPECT_EQ(ComicStripScreen->CurrentBubble->lines, std::vector<String>{u"Hello there!"});
    // A click ends the bubble; the loop starts and the wait begins.
    MouseDown();
    // One step ends the bubble and runs the commands after it up to the WAIT, so the loop is
    // already playing when this returns.
    Step(ComicStripScreen);
    MouseUp();
    EXPECT_FALSE(ComicStripScreen->CurrentBubble);
    EXPECT_EQ(ComicStripScreen->Loops.size(), 1u);
    EXPECT_GT(ComicStripScreen->WaitTicks, 0.0f);
    // Escape ends the comic: loops stopped, music fading, on to the next entry.
    Push(plat::EventId::KeyDown, KEY_ESCAPE);
    Step(ComicStripScreen);
    EXPECT_EQ(ComicStripScreen->Ended, 1);
    EXPECT_TRUE(ComicStripScreen->Loops.empty());
    EXPECT_GT(Game->MusicFadeOutCounter, 0.0f);
    EXPECT_EQ(Game->DestinationTScreen, GameScreen);
    ExpectOnToTheNextEntry(5);
    // The ticks of the fade-out move nothing on again.
    Step(ComicStripScreen, 50);
    // Fifty ticks after the end the index is still 5 + 1; a comic that did not remember its end
    // would raise it at each tick.
    EXPECT_EQ(progress->ScreenListIndex, 6);
}

TEST_F(EntryScreensTest, AGalleryComicGoesBackToTheRoomWhoseWayBackStays) {
    // Set by hand to a value the comic must leave alone: it is where the room itself goes back to,
    // and a visit to a comic must not change it.
    TrophyRoomScreen->ReturnScreen = 3;
    ComicStripScreen->InitFromGallery(1);
    Show(ComicStripScreen);
    ComicStripScreen->SkipStrip();
    EXPECT_EQ(Game->DestinationTScreen, TrophyRoomScreen);
    EXPECT_EQ(TrophyRoomScreen->ReturnScreen, 3);
    EXPECT_EQ(progress->ScreenListIndex, 0);
    // Show() put this value in, so it proves that a gallery comic does not set the campaign going.
    EXPECT_EQ(shell->gameState, TGamePlay::GameStateNotInProgress);
}

TEST_F(EntryScreensTest, AMissingOrBrokenScriptIsFatalAndNamesItsFile) {
    // A null script stands for a file that does not exist. The other rows fail at two different
    // steps: the second while the script is read, the last two when its names are looked up.
    const struct {
        const char* bytes;
        const char16_t* says;
    } rows[] = {
        {nullptr, u"Could not read file '"},
        {"COMIC1\nSCENE=back\nTALK=ada,Line 1,,1,1,L\nEND\n", u"line 3: the figure 'ada'"},
        {"COMIC1\nSCENE=nowhere\nEND\n", u"line 2: no picture 'nowhere'"},
        {"COMIC1\nSCENE=back\nSOUND=silence,ONCE\nEND\n", u"line 3: no sound 'silence'"},
    };
    for (const auto& row : rows) {
        // Removes the file of the row before, so that the rows do not depend on their order.
        std::filesystem::remove(plat::ToUtf8(Path("resources/comic3.dat")));
        if (row.bytes)
            std::ofstream(plat::ToUtf8(Path("resources/comic3.dat")), std::ios::binary)
                << row.bytes;
        pakManager = TPakFileManager::Create(ResourcesPath, u".pak");
        try {
            ComicStripScreen->Init(3);
            // Reached when Init did not throw. ADD_FAILURE lets the remaining rows run, where a
            // fatal failure would end the test.
            ADD_FAILURE() << "no error for " << (row.bytes ? row.bytes : "a missing file");
        } catch (const plat::RuntimeError& e) {
            EXPECT_NE(e.ToString().find(row.says), String::npos) << plat::ToUtf8(e.ToString());
            // The reader knows nothing of files and names the line; the screen has to add which
            // script it was.
            EXPECT_NE(e.ToString().find(u"comic3.dat"), String::npos);
        }
    }
}

TEST_F(EntryScreensTest, TheMapZoomsThenHandsTheLevelScreenBackOnce) {
    progress->Score = 2750;
    ASSERT_EQ(Enter(2), MapScreen);
    EXPECT_EQ(MapScreen->Chapter, 2);
    EXPECT_EQ(MapScreen->Money, 2750);
    // Set before the map starts, so the check below shows that the start is what clears it.
    shell->JustStartedNewGame = 1;
    Show(MapScreen);
    EXPECT_EQ(shell->JustStartedNewGame, 0) << "the farm of a new game shows from the map on";
    EXPECT_EQ(Game->IgnoreEscapeKey, 0) << "on the map the framework takes Escape";
    Press(MapScreen->btnContinue, MapScreen);
    ASSERT_EQ(MapScreen->Zooming(), 1);
    EXPECT_EQ(progress->ScreenListIndex, 2) << "not before the zoom has run";
    float last = 1.0f;
    int ticks = 0;
    // The cap of 2000 ticks, ten seconds, keeps a zoom that does not end from hanging the test.
    while (MapScreen->Zooming() && ticks < 2000) {
        Step(MapScreen);
        ++ticks;
        // The tick that ends the zoom also hands over to the level screen, so the scale is read
        // only while the zoom still runs. It may stand still between two ticks but must not
        // shrink.
        if (MapScreen->Zooming()) {
            EXPECT_GE(MapScreen->Camera->ZoomTargetScale, last);
            last = MapScreen->Camera->ZoomTargetScale;
        }
    }
    // The last scale seen before the hand-over lies just under the full 3.0 or on it, so the zoom
    // neither breaks off early nor overshoots.
    EXPECT_GT(last, 2.9f);
    EXPECT_LE(last, 3.0f);
    EXPECT_EQ(Game->CurrentTScreen, GameScreen) << "current without Load and Start";
    EXPECT_EQ(Game->IgnoreEscapeKey, 1) << "Escape on the farm must not end the game";
    // Not fading out but active means a fade-in, now over the level screen.
    EXPECT_EQ(Game->GameFade->Out, 0);
    EXPECT_EQ(Game->GameFade->Active, 1);
    ExpectOnToTheNextEntry(2);
    // Ticks that still reach the map move nothing on again.
    Game->CurrentTScreen = screen;
    // The fade is switched off as well, so that it cannot be what keeps the map still during the
    // next 20 ticks.
    Game->GameFade->Active = 0;
    Step(MapScreen, 20);
    EXPECT_EQ(progress->ScreenListIndex, 3);
}

TEST_F(EntryScreensTest, TheMapsMainMenuAndEscapeFadeTheMusicToTheTitle) {
    Enter(2);
    Show(MapScreen);
    Press(MapScreen->btnMainMenu, MapScreen);
    EXPECT_EQ(Game->DestinationTScreen, TitleScreen);
    EXPECT_GT(Game->MusicFadeOutCounter, 0.0f);
    // Leaving for the title is not a step in the campaign: the game can be taken up again at the
    // map.
    EXPECT_EQ(progress->ScreenListIndex, 2);
    const int stops = game->soundStops;
    // Cleared so that the destination checked after SetEscDestination comes from that call and not
    // from the button pressed before.
    Game->DestinationTScreen.reset();
    EXPECT_EQ(MapScreen->SetEscDestination(), FADE_SPEED);
    EXPECT_EQ(Game->DestinationTScreen, TitleScreen);
    EXPECT_EQ(game->soundStops, stops + 1);
}

TEST_F(EntryScreensTest, TheMapZoomsAboutEachChapterAtItsPaintedCentre) {
    // Where the map's art centres the chapters.
    const float centres[8][2] = {{150, 150}, {400, 118}, {640, 170}, {880, 135},
                                 {875, 430}, {625, 470}, {385, 415}, {145, 470}};
    // Chapters count from 1 and the tables from 0. The first four run from left to right along the
    // top, the last four back from right to left below, so two numbers swapped in the lower row
    // would send the zoom to the wrong side.
    for (int chapter = 1; chapter <= 8; ++chapter) {
        MapScreen->Init(chapter, 0);
        EXPECT_EQ(MapScreen->kChapterX[size_t(chapter - 1)], centres[chapter - 1][0]);
        EXPECT_EQ(MapScreen->kChapterY[size_t(chapter - 1)], centres[chapter - 1][1]);
    }
    MapScreen->Init(0, 0);
    EXPECT_EQ(MapScreen->Chapter, 1) << "a chapter out of range is clamped";
    MapScreen->Init(99, 0);
    EXPECT_EQ(MapScreen->Chapter, 8);
}

TEST_F(EntryScreensTest, AnEmptyBonusSaleShowsSoldOutPaysNothingAndContinues) {
    currentProfile = QMProfile::Create(u"Ada");
    // With nothing to sell no round is played, so the two sounds for the crowd and the end of the
    // sale are loaded here and the count-up's are not.
    for (const char16_t* s : {u"bonuscrowd", u"bonusover"}) {
        Sound("sound/" + plat::ToUtf8(s));
        sounds->Load(s, 1.0f, 1.0f, u"", 0);
    }
    progress->Score = 900;
    progress->BonusGameStock = {};
    ASSERT_EQ(Enter(3), BonusGameScreen);
    EXPECT_EQ(BonusGameScreen->GameNumber, 4);
    // Entering releases no picture: the farm's stay for the level that follows.
    imgs = plat::New<TImages>();
    // A fresh picture list, with one picture loaded for real. It stands for the farm's pictures,
    // and its image must still be there after the sale's Load and Start.
    imdb = std::make_shared<QMImageDB>();
    Picture("graphics/character01.png", 17, 21);
    imgs->character1 = imdb->AddAndLoad(u"character01", -1, 1);
    ASSERT_TRUE(imgs->character1 && imgs->character1->image);
    BonusGameScreen->Load();
    BonusGameScreen->Start();
    EXPECT_TRUE(imgs->character1->image);
    Game->GameFade->Finish();
    Game->GameFade->GetDone();
    TBonusGame& sale = *BonusGameScreen->BonusGame;
    // The empty stall goes straight to the end of a round, without the start window and its
    // button.
    EXPECT_EQ(sale.state, TBonusGame::StateRoundOver);
    EXPECT_EQ(sale.SoldOut, 1);
    // Set back as Show() does, so that the move to the next entry is seen to come from the sale's
    // close.
    shell->gameState = TGamePlay::GameStateNotInProgress;
    shell->HasBeenSetToNextScreen = 1;
    // Up to six seconds with no click at all: an empty sale has to close by itself. The ticks go
    // through the game's own LogicWrapper, with the clock moved on by 5 ms each time.
    for (int i = 0; i < 200 * 6 && sale.state != TBonusGame::StateClosed; ++i) {
        clock->Advance(5);
        Game->FixedRateLogic->SetDelta(1.0f);
        Game->LogicWrapper();
    }
    ExpectOnToTheNextEntry(3);
    EXPECT_EQ(progress->Score, 900) << "takings of 0";
    EXPECT_EQ(progress->BonusGameStock, (std::array<int, 8>{}));
    EXPECT_EQ(currentProfile->savedata->trophies->totalPointsEarned, 0) << "no round was played";
    EXPECT_EQ(currentProfile->savedata->trophies->checkNewTrophies, 0);
    // The picture set is released before the list its picture came from, and both before the base
    // fixture is taken down.
    imgs.reset();
    imdb.reset();
}

TEST_F(EntryScreensTest, TheFarmShowsUnderTheFadeToTheComicAndTheBonusGame) {
    // Checked first because calling an empty hook would throw instead of failing the test cleanly.
    ASSERT_TRUE(TGamePlay::FarmShowsUnderFadeTo);
    EXPECT_TRUE(TGamePlay::FarmShowsUnderFadeTo(ComicStripScreen));
    EXPECT_TRUE(TGamePlay::FarmShowsUnderFadeTo(BonusGameScreen));
    EXPECT_FALSE(TGamePlay::FarmShowsUnderFadeTo(MapScreen));
    EXPECT_FALSE(TGamePlay::FarmShowsUnderFadeTo(TitleScreen));
}

}  // namespace
}  // namespace leveltest
