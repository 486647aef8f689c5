// The title screen tick by tick: the intro's steps and skips, the drops with their one
// bounce, the clouds, the tooltip delay, the mode chooser's decisions and the player
// entry at program start.
#include <cmath>
#include <fstream>
#include <iterator>

#include "framework/channels.h"
#include "framework/sound_bank.h"
#include "studio/game_text.h"
#include "title_fixture.h"

namespace titletest {
namespace {

namespace fs = std::filesystem;

// Runs the title's logic methods one tick at a time on a fake clock and compares the fields they
// leave with expected positions, flags and tick counts. A tick is 5 ms, so the times in the checks
// are tick counts divided by 200. Tests that need a player and mode buttons use TitleMenuTest,
// which adds both to the common fixture; the others work on a bare title. Input is pushed before
// the tick that should read it. Save files are placed in the temporary profile folder, where their
// names alone decide which modes count as saved.
TEST_F(TitleTest, TheIntroRunsItsStepsForTheirTimesAndStartsTheMusicOnce) {
    std::vector<int> stepTicks(12, 0);
    int ticks = 0;
    // The limit of 5000 ticks ends the loop if the intro never finishes; the count check below
    // then fails.
    while (title->showIntro && ticks < 5000) {
        // The step is read before the tick, so a tick that moves on to the next step is still
        // counted for the one it began in.
        const int step = title->introStep;
        TitleTick([&] { title->LogicIntro(); });
        ++stepTicks[size_t(step)];
        ++ticks;
        // The first scroll lasts 250 ticks, so after 125 of them the view should be about 512 px
        // along.
        if (title->introStep == 6 && stepTicks[6] == 125) {
            // Half-way through the first scroll.
            EXPECT_NEAR(title->xcounter, 512, 6);
            EXPECT_FLOAT_EQ(title->back1x, -title->xcounter);
        }
    }
    // 200 ticks a second: 500, 1500, 1850, 300, 800, 1250, 2350, 300, 900 and 1250 ms.
    const std::vector<int> expected = {1, 100, 300, 370, 60, 160, 250, 470, 60, 180, 250, 1};
    // The ten times belong to steps 1 to 10, for example 1850 ms / 5 ms = 370 ticks; steps 0 and
    // 11 take a single tick each. Together they make the 2202 ticks checked next.
    EXPECT_EQ(stepTicks, expected);
    EXPECT_EQ(ticks, 2202);
    EXPECT_EQ(title->showIntro, 0);
    EXPECT_EQ(title->FirstTime, 0);
    EXPECT_EQ(title->xcounter, 2048);
    EXPECT_EQ(title->introSignY, 480);
    EXPECT_EQ(title->introSignY2, 480);
    // The shell appends the flags to the name, so this one entry shows that the music was asked
    // for once, looped and restarted.
    EXPECT_EQ(shell->songs, std::vector<String>{u"title.ogg looped restart"});
}

TEST_F(TitleTest, EnterEscapeOrAClickSkipsTheIntroAtOnce) {
    struct Case {
        const char* what;
        int ticksFirst;  // ticks of the intro before the skip
        std::function<void(TitleTest&)> press;
    };
    const Case cases[] = {
        {"Enter on the first tick", 0, [](TitleTest& t) { t.KeyPress(KEY_ENTER); }},
        {"Escape", 0, [](TitleTest& t) { t.KeyPress(KEY_ESCAPE); }},
        {"a left click", 0, [](TitleTest& t) { t.MouseDown(1); }},
        {"a right click", 0, [](TitleTest& t) { t.MouseDown(2); }},
        {"Enter in the last scroll", 2000, [](TitleTest& t) { t.KeyPress(KEY_ENTER); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        title = std::make_shared<TTitleScreen>();
        // Set by hand so that the skip can be seen to clear it.
        title->FirstTime = 1;
        shell->songs.clear();
        for (int i = 0; i < c.ticksFirst; ++i) TitleTick([&] { title->LogicIntro(); });
        if (c.ticksFirst) {
            // Steps 0 to 9 take 1951 ticks in all, so 2000 ticks end 49 ticks into step 10, the
            // last scroll.
            EXPECT_EQ(title->introStep, 10);
        }
        c.press(*this);
        TitleTick([&] { title->LogicIntro(); });
        EXPECT_EQ(title->showIntro, 0);
        EXPECT_EQ(title->FirstTime, 0);
        EXPECT_EQ(title->xcounter, 2048) << "the finished title at once";
        // In the last case the music was already playing before the skip, and the count of one
        // shows that skipping does not start it again.
        EXPECT_EQ(shell->songs.size(), 1u) << "the music still starts";
        // The buttons are released and a tick is run so that the next case does not begin with one
        // held down.
        MouseUp(1);
        MouseUp(2);
        TitleTick([] {});
    }
}

// The four drops with one bounce, at 200 ticks a second: when each first reaches its
// line, how far it leaves the line again, and when it has come to rest.
TEST(TitleDrops, EachLandsBouncesOnceAndRests) {
    struct Case {
        const char* what;
        float start, speed, acceleration, line, bounceSpeed;
        bool rising;
        int landsAtTick;     // about
        float bounceHeight;  // about
    };
    // The bounce height follows from speed squared over twice the acceleration: for the first sign
    // 0.75 * 0.75 / 0.055 is about 10.2, and moving in whole ticks brings it near 10.6. The menu
    // comes from below, so its signs are reversed.
    const Case cases[] = {
        {"first sign", -300, 0.1f, 0.0275f, 480, -0.75f, false, 236, 10.6f},
        {"question window", -150, 3.5f, 0.0275f, 384, -0.95f, false, 108, 17.0f},
        {"main menu", 850, -0.1f, -0.0175f, 420, 0.75f, true, 218, 16.0f},
    };
    // This test has no fixture to set the global Delta; with 1 a call stands for one tick and the
    // table's speeds are pixels per tick.
    Delta = 1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float position = c.start, speed = c.speed, furthest = 0;
        // Position, speed and the bounced flag belong to the caller and are updated by the call,
        // so they must carry over from tick to tick.
        int bounced = 0, landed = 0, rested = 0;
        for (int tick = 1; tick <= 600; ++tick) {
            const float before = position;
            DropWithOneBounce(position, speed, bounced, c.acceleration, c.line, c.bounceSpeed,
                              c.rising);
            if (bounced && !landed) landed = tick;
            // Measured only after the landing; before it, the distance still to fall would count
            // as the bounce.
            if (landed) furthest = std::max(furthest, std::fabs(position - c.line));
            // Rest needs two ticks in a row on the line, because the landing tick can put the
            // position there too, just before the bounce lifts it off.
            if (landed && !rested && position == c.line && before == c.line) rested = tick;
        }
        EXPECT_NEAR(landed, c.landsAtTick, 3);
        EXPECT_NEAR(furthest, c.bounceHeight, 0.8f);
        EXPECT_EQ(position, c.line) << "it stays on its line";
        if (std::string(c.what) == "question window") {
            EXPECT_NEAR(rested, 180, 3);
        }
        // The direction of travel past the line: up the screen, negative y, for the menu and down
        // for the others.
        const float stepPast = c.rising ? -1.0f : 1.0f;
        DropWithOneBounce(position, speed, bounced, c.acceleration, c.line, c.bounceSpeed,
                          c.rising);
        EXPECT_EQ(position, c.line);
        // The speed still points past the line although the position is held there; a second
        // bounce would have turned its sign.
        EXPECT_GT(speed * stepPast, 0) << "no second bounce";
    }
}

TEST_F(TitleTest, TheCloudsDriftAndWrapWithoutAGap) {
    // The second picture starts one screen width from the first, the distance that has to hold at
    // every tick.
    title->cloud2x = 1024;
    float previous = title->cloud1x;
    bool wrapped = false;
    for (int i = 0; i < 9000; ++i) {
        TitleTick([&] { title->LogicClouds(); });
        // At 50 px a second a tick moves the clouds 0.25 px, which a float holds exactly, so the
        // distance can be compared without tolerance.
        EXPECT_EQ(std::fabs(title->cloud1x - title->cloud2x), 1024) << i;
        // The clouds drift left, so a larger x can only mean a wrap. The first 1024 px take 4096
        // ticks, and the next wrap would need 2048 px more, beyond the 9000 ticks run here.
        if (title->cloud1x > previous) {
            EXPECT_EQ(title->cloud1x, 1024);
            EXPECT_EQ(i, 4096) << "50 px a second across two screen widths";
            wrapped = true;
        }
        previous = title->cloud1x;
    }
    EXPECT_TRUE(wrapped);
}

TEST_F(TitleTest, ATooltipShowsFrom210To300MsAndRestartsOnAnotherButton) {
    // Successive calls add up: 42 ticks are 210 ms, one more makes 215, and 18 more make 305. The
    // ratio is time over 300 ms, which puts the threshold of 0.7 at 210 ms.
    auto ratioAfter = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) TitleTick([&] { title->LogicPopup(); });
        return title->popupCounter->GetRatioInv();
    };
    title->mouseAboveAButton = 400284;
    EXPECT_LE(ratioAfter(42), 0.7f) << "hidden until 210 ms";
    EXPECT_GT(ratioAfter(1), 0.7f);
    EXPECT_FLOAT_EQ(ratioAfter(18), 1.0f) << "fully shown at 300 ms";
    EXPECT_FLOAT_EQ(ratioAfter(100), 1.0f) << "and stays while the pointer stays";
    EXPECT_EQ(title->popupCounter->Active, 1);
    // The id changes without passing through 0, and the delay has to start again all the same.
    title->mouseAboveAButton = 400324;  // straight onto the next button
    EXPECT_LE(ratioAfter(42), 0.7f);
    title->mouseAboveAButton = 0;  // off every button: hidden at once
    ratioAfter(1);
    EXPECT_EQ(title->popupCounter->Active, 0);
    EXPECT_EQ(title->mouseAbovePreviousButton, 0);
}

// The chooser's and the question's decisions, with the current player's files.
class TitleMenuTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        // Pointers to the title's members are listed so that the loop fills the members
        // themselves. The title must exist by then, hence the base SetUp first.
        for (TButtonRef* b :
             {&title->btnRelaxed, &title->btnNormal, &title->btnExpert, &title->btnFreemode,
              &title->btnExtra, &title->btnClose, &title->btnYes, &title->btnNo})
            *b = std::make_shared<TButton>();
        CreateProfile(u"Ada");
    }
    // The order is relaxed, normal, expert, free mode, extra, and 1 means the mode cannot be
    // chosen.
    std::vector<int> Disabled() const {
        return {title->btnRelaxed->Disabled, title->btnNormal->Disabled, title->btnExpert->Disabled,
                title->btnFreemode->Disabled, title->btnExtra->Disabled};
    }
    TSaveData& Record() const { return *currentProfile->savedata; }
};

TEST_F(TitleMenuTest, ModesAreEnabledByUnlocksForANewGameAndBySavesForContinuing) {
    title->loadingGame = 0;
    title->SetCorrectButtonDisabled();
    // A new player starts with relaxed and normal open.
    EXPECT_EQ(Disabled(), std::vector<int>({0, 0, 1, 1, 1}));
    Record().unlockedFreeMode = 1;
    title->SetCorrectButtonDisabled();
    EXPECT_EQ(Disabled(), std::vector<int>({0, 0, 1, 0, 1}));
    EXPECT_EQ(title->refreshedButtons, 1);

    // Two of the files are Ada's, for normal and extra; Bob's relaxed game must not enable
    // anything for her.
    Players({"Ada_n.sav", "Ada_x.sav", "Bob_r.sav"});
    title->ContinueOldGame(-1, -1);
    EXPECT_EQ(title->showAskGameType, 1) << "two saved modes: the chooser";
    EXPECT_EQ(title->loadingGame, 1);
    title->SetCorrectButtonDisabled();
    // Extra is enabled by its save although it was never unlocked, while free mode, unlocked
    // above, is disabled for want of one.
    EXPECT_EQ(Disabled(), std::vector<int>({1, 0, 1, 1, 0}));

    fs::remove(dir_ / "profiles" / "Ada_x.sav");
    // Both flags are cleared by hand so that the chooser left open by the previous call cannot
    // pass for a new one.
    title->showAskGameType = 0;
    title->loadingGame = 0;
    title->ContinueOldGame(-1, -1);
    EXPECT_EQ(title->showAskGameType, 0) << "one saved mode: no chooser";
}

TEST_F(TitleMenuTest, ANewGameOverASavedOneOfTheModeAsksFirst) {
    // "play" opens the chooser; the second call of the same road closes it and goes on.
    title->StartNewGame(1, 1);
    EXPECT_EQ(title->showAskGameType, 1);
    // Game type 0 is relaxed, whose save would be Ada_r.sav, and that file does not exist yet.
    Record().gameType = 0;
    title->StartNewGame(0, 0);
    EXPECT_EQ(title->showAskNewGame, 0) << "no relaxed game file: no question";
    EXPECT_EQ(shell->gameState, TGamePlay::GameStateSetNextScreen) << "it left for play";
    // Back on the menu for the next question.
    Game->GameFade->Active = 0;
    // The first call left for play; with the fade stopped and the mouse on, the second can start
    // from the menu again.
    Game->Mouse->On();
    Players({"Ada_r.sav"});
    title->StartNewGame(0, 0);
    EXPECT_EQ(title->showAskNewGame, 1);
    EXPECT_EQ(title->showAskGameType, 0);
    EXPECT_EQ(title->CheckForExistingSaveGame(-1), 1);
    EXPECT_EQ(title->CheckForExistingSaveGame(7), 0) << "no mode, no suffix: Ada.sav";

    // Escape answers the question with no and leaves the file alone.
    KeyPress(KEY_ESCAPE);
    // The result 1 says the question took this tick, even though the tick closes it.
    TitleTick([&] { EXPECT_EQ(title->LogicAskNewGame(), 1); });
    EXPECT_EQ(title->showAskNewGame, 0);
    EXPECT_TRUE(fs::exists(dir_ / "profiles" / "Ada_r.sav"));
}

TEST_F(TitleMenuTest, EscapeOrCancelClosesTheChooser) {
    title->showAskGameType = 1;
    // The window counts as landed, so that Escape reaches the chooser rather than a window still
    // falling.
    title->doMenuFalling = 0;
    KeyPress(KEY_ESCAPE);
    TitleTick([&] { EXPECT_EQ(title->LogicAskNewGameType(), 1); });
    EXPECT_EQ(title->showAskGameType, 0);
    EXPECT_EQ(title->fallStep, 0);
    // With the chooser closed the step reports 0 and leaves the tick to the rest of the title.
    TitleTick([&] { EXPECT_EQ(title->LogicAskNewGameType(), 0); });
}

TEST_F(TitleTest, TheWindowDropLandsWithItsSoundOnceAndHandsBackTheInput) {
    Sound("sound/windowland");
    sounds = std::make_shared<TSoundBank>();
    sounds->SetPath(Game->SoundPath);
    sounds->Load(u"windowland", 1.0f, 1.0f, u"", 0);
    Game->ChannelsCreate(4);
    // The landing refreshes the mode buttons, so they have to exist although this test uses the
    // fixture without them.
    for (TButtonRef* b : {&title->btnRelaxed, &title->btnNormal, &title->btnExpert,
                          &title->btnFreemode, &title->btnExtra})
        *b = std::make_shared<TButton>();
    title->doMenuFalling = 1;
    title->fallStep = 0;
    int ticks = 0;
    while (title->doMenuFalling && ticks < 1000) {
        TitleTick([&] { title->LogicFalling(); });
        ++ticks;
    }
    // This agrees with the question window of the drop test, which rests after about 180 ticks:
    // 182 ticks * 5 ms = 0.91 s.
    EXPECT_NEAR(ticks, 182, 4) << "about 0.9 s";
    EXPECT_EQ(title->fallMenuY, 384);
    EXPECT_EQ(title->refreshedButtons, 1);
    // One play covers the whole fall, so touching the line again after the bounce makes no second
    // sound.
    EXPECT_EQ(audio->Plays(sounds->Find(u"windowland")->sound), 1);
    sounds.reset();
}

// Entering the title saves play that was left for it, and decides the continue button.
TEST_F(TitleMenuTest, StartSavesUnsavedPlayAndLooksForSavedGames) {
    const fs::path player = dir_ / "profiles" / "Ada.dat";
    // With the player's file removed, its presence afterwards shows whether Start wrote one.
    fs::remove(player);
    title->Start();
    EXPECT_FALSE(fs::exists(player)) << "nothing unsaved: nothing written";
    EXPECT_EQ(title->haveGameplaySaves, 0);
    EXPECT_EQ(Game->IgnoreEscapeKey, 1);

    // With the flag set, the same call has to write the whole record of 206 bytes and clear the
    // flag.
    Record().hasUnsavedGameplay = 1;
    Players({"Ada_f.sav"});
    title->showAskGameType = 1;
    title->Start();
    EXPECT_EQ(fs::file_size(player), 206u);
    EXPECT_EQ(Record().hasUnsavedGameplay, 0);
    EXPECT_EQ(title->haveGameplaySaves, 1);
    EXPECT_EQ(title->showAskGameType, 0) << "no chooser open on entry";

    // Ada_f.sav is still in the folder, but without a current player it belongs to nobody.
    currentProfile.reset();
    title->Start();
    EXPECT_EQ(title->haveGameplaySaves, 0) << "no player: no continue button";
}

// At program start: which dialog the title waits for, by the profile folder.
TEST_F(TitleTest, AtProgramStartThePlayerComesFromTheFolderAndTheLastName) {
    for (const char* n : {"OK", "Create", "Delete", "Cancel"}) ButtonPictures(n, 80, 30);
    Picture("graphics/backgroundpopup.png", 600, 500);
    struct Case {
        const char* what;
        std::vector<const char*> files;
        const char16_t* lastName;
        bool prompt, chooser;
        const char16_t* current;  // "" none
    };
    // Neither .dat nor Ann.DAT counts as a player, so that folder is treated as empty. A last name
    // without a file is accepted once the folder holds some player, but ../Ann is not and leads to
    // the chooser.
    const Case cases[] = {
        {"an empty folder", {}, u"", true, false, u""},
        {"only .dat and upper-case DAT", {".dat", "Ann.DAT"}, u"Ann", true, false, u""},
        {"a last player", {"Ann.dat", "Bob.dat"}, u"Bob", false, false, u"Bob"},
        {"a last player whose file is gone", {"Ann.dat"}, u"Cid", false, false, u"Cid"},
        {"no last player", {"Ann.dat"}, u"", false, true, u""},
        {"a last name that is no file name", {"Ann.dat"}, u"../Ann", false, true, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied for each case, since players from the previous one would change
        // which dialog opens.
        fs::remove_all(dir_ / "profiles");
        fs::create_directories(dir_ / "profiles");
        for (const char* f : c.files) Players({f});
        currentProfile.reset();
        Game->ProfileName = c.lastName;
        title = std::make_shared<TTitleScreen>();
        title->PromptForName();
        EXPECT_EQ(bool(title->EnterName), c.prompt);
        EXPECT_EQ(bool(title->PlayerManager), c.chooser);
        // In the chooser cases a profile with an empty name and no profile at all both compare
        // equal to the empty string.
        EXPECT_EQ(currentProfile ? currentProfile->Name : String(), c.current);
        if (*c.current) {
            // For Cid this shows that the missing file was created on loading.
            EXPECT_TRUE(fs::exists(dir_ / "profiles" / (plat::ToUtf8(c.current) + ".dat")));
        }
        if (c.chooser) {
            EXPECT_FALSE(fs::exists(dir_ / "profiles" / ".dat")) << "no nameless file";
        }
        if (c.prompt) {
            EXPECT_FALSE(title->EnterName->Menu->FindButton(u"Cancel"));
        }
    }
}

// OK with nobody selected (no last player known) is answered by a message over the
// chooser, which stays open; once the message is closed, choosing a name works.
TEST_F(TitleTest, OKWithNobodySelectedSaysToChooseANameFirst) {
    for (const char* n : {"OK", "Create", "Delete", "Cancel"}) ButtonPictures(n, 80, 30);
    Picture("graphics/backgroundpopup.png", 600, 500);
    // The real text file is read because the message is looked up in it by key.
    std::ifstream file(std::string(BWD_SOURCE_DIR) + "/content/text/game.txt");
    ASSERT_TRUE(file);
    GameText = std::make_shared<QMGameText>();
    // The destructor clears the global text even when a failed ASSERT returns early from the test.
    const struct Restore {
        ~Restore() { GameText.reset(); }
    } restore;
    GameText->ReadText(plat::FromUtf8(std::string(std::istreambuf_iterator<char>(file), {})));
    Players({"Ann.dat"});
    Game->ProfileName = u"";
    title->PromptForName();
    ASSERT_TRUE(title->PlayerManager);
    // A second reference keeps the chooser alive after the title drops it and lets the test tell
    // it from a new one.
    const auto chooser = title->PlayerManager;
    ASSERT_EQ(chooser->ListBox->Index, -1);

    ClickButton(chooser->Menu, u"OK");
    TitleTick([&] { title->LogicEnterName(); });
    EXPECT_EQ(title->PlayerManager, chooser) << "the chooser stays open";
    ASSERT_TRUE(chooser->DialogOK) << "the press is answered";
    EXPECT_EQ(chooser->DialogOK->Caption->Text, GameText->FindString(u"Player None Chosen"));
    // If the key were absent from the text file, two empty strings could match above; this rules
    // that out.
    EXPECT_FALSE(chooser->DialogOK->Caption->Text.empty());
    EXPECT_EQ(currentProfile->Name, u"") << "nobody was chosen";

    // The message lies over the chooser and has to be closed first, in a tick of its own, before
    // the list's OK can take effect.
    ClickButton(chooser->DialogOK->Menu, u"OK");
    TitleTick([&] { title->LogicEnterName(); });
    EXPECT_FALSE(chooser->DialogOK);
    // Index 0 is Ann, the only player in the folder.
    chooser->ListBox->SetIndex(0);
    ClickButton(chooser->Menu, u"OK");
    TitleTick([&] { title->LogicEnterName(); });
    EXPECT_FALSE(title->PlayerManager);
    EXPECT_EQ(currentProfile->Name, u"Ann");
}

}  // namespace
}  // namespace titletest
