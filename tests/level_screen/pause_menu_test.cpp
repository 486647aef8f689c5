// The pause menu: its buttons, its fades, what a click counts in, and every choice as
// the interface carries it out; the interface's quit question and finishing state; the
// stand-in trophy room and ranking handing back; the continue-or-new-game question.
#include <gtest/gtest.h>

#include <filesystem>

#include "campaign/tutorial.h"
#include "dize/particle_steps.h"
#include "framework/fade.h"
#include "framework/ini_file.h"
#include "framework/input_layer.h"
#include "framework/pointer.h"
#include "frontend/title_screen.h"
#include "level_fixture.h"
#include "platform/graphics/graphics.h"
#include "platform/io/bank.h"
#include "studio/dialog_yes_no_modified.h"

namespace leveltest {
namespace {

// Names come back in menu order and as UTF-8, so a whole list compares in one step with plain
// string literals. They are upper case although the fixture makes the pictures under lower-case
// names: "resume" appears here as "RESUME".
std::vector<std::string> ButtonNames(const TMenuRef& menu) {
    std::vector<std::string> names;
    for (const auto& b : *menu) names.push_back(plat::ToUtf8(b->name));
    return names;
}

// Mode 3 has the same six buttons in the same order with COMPETITION put in front, so RESUME moves
// down to second place.
TEST_F(LevelTest, SixButtonsResumeOnTopOrSevenInFreeModeRankingOnTop) {
    const struct {
        int mode;
        std::vector<std::string> names;
    } cases[] = {
        {1, {"RESUME", "SMALLOPTIONS", "TROPHYROOM", "SCREENSHOT", "TIPS", "BACKTOMENU"}},
        {3,
         {"COMPETITION", "RESUME", "SMALLOPTIONS", "TROPHYROOM", "SCREENSHOT", "TIPS",
          "BACKTOMENU"}},
    };
    for (const auto& c : cases) {
        // Set before the menu is made and loaded, because the fixture's CurrentGameType hook reads
        // this field at the moment it is asked.
        gameType = c.mode;
        TGameMenu menu;
        menu.Load();
        TMenuRef buttons = menu.Buttons();
        EXPECT_EQ(ButtonNames(buttons), c.names) << c.mode;
        // A negative lastBottom means no button has been seen yet: the first one sets top, and the
        // later ones are measured from the bottom edge of the one before.
        float lastBottom = -1, top = -1;
        for (const auto& b : *buttons) {
            if (lastBottom >= 0) {
                EXPECT_EQ(b->y - lastBottom, 10) << "10 px apart";
            } else {
                top = b->y;
            }
            lastBottom = b->y + static_cast<float>(b->h);
            EXPECT_FLOAT_EQ(b->ScaleOnMOMax, 1.15f);
        }
        // With pictures 36 high, six buttons take 6 * 36 + 5 * 10 = 266, from 251 to 517, and
        // seven take 312, from 228 to 540. Both have their middle at 384; the tolerance of 1
        // leaves room for rounding.
        EXPECT_NEAR(top + (lastBottom - top) / 2, 384, 1) << "centred";
    }
}

// LevelTick moves the clock by 5 ms, so a whole fade of 40 ticks lasts 200 ms. A fade that is
// turned round goes on from the opacity reached, so it is shorter in proportion and the picture
// does not jump.
TEST_F(LevelTest, TheFadesTakeFortyTicksAndEscapeHalfwayFadesOutFromHalf) {
    EnterLevel();
    // Pointer off and speech on are the opposite of what the open menu needs, so both changes can
    // be seen, and so can their return once the menu has gone.
    Game->Mouse->Off();
    Game->Speech = 1;
    KeyPress(KEY_ESCAPE);
    LevelTick();
    TGameMenu& menu = Menu();
    ASSERT_EQ(menu.Active, 1);
    EXPECT_EQ(Game->Mouse->Active, 1) << "the pointer shows while the menu is up";
    EXPECT_EQ(Game->Speech, 0) << "speech paused";
    EXPECT_NEAR(menu.ContentAlpha(), 1.0f / 40, 1e-6) << "its first tick of fade-in";
    Ticks(19);  // 100 ms in all
    EXPECT_NEAR(menu.ContentAlpha(), 0.5f, 0.01f);
    // The dimming follows a sine curve while the buttons' opacity rises evenly. Halfway the ratio
    // is sin 45 degrees = 0.7071, so the dimming stands at about 0.495 of its final 0.7, where an
    // even rise would give 0.35.
    EXPECT_NEAR(menu.DimAlpha(), 0.7f * menu.FadeIn->GetRatioInvSine(), 1e-6);
    EXPECT_NEAR(menu.DimAlpha(), 0.7f * 0.7071f, 0.01f) << "fast at first";
    KeyPress(KEY_ESCAPE);
    LevelTick();
    EXPECT_NEAR(menu.ContentAlpha(), 0.5f - 1.0f / 40, 0.01f) << "from the opacity reached";
    // Starts at 1 because the tick that took the Escape was already the first step of the
    // fade-out, from 0.5 to 0.475. At 1/40 a tick, the way down from 0.5 takes 20 ticks.
    int ticks = 1;
    while (menu.Active && ticks < 100) {
        LevelTick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 20) << "100 ms";
    EXPECT_EQ(Game->Mouse->Active, 0) << "hidden again";
    EXPECT_EQ(Game->Speech, 1);

    // Escape again during a fade-out starts it once more from the same opacity.
    menu.Show();
    // Ten ticks give an opacity of about a quarter, and Hide keeps it as the starting point. The
    // second Hide, five ticks into the fade-out, must go back to that starting point and not on
    // from the lower value.
    Ticks(10);
    menu.Hide();
    const float from = menu.ContentAlpha();
    Ticks(5);
    menu.Hide();
    EXPECT_FLOAT_EQ(menu.ContentAlpha(), from);
    while (menu.Active) LevelTick();

    // A whole fade-in takes 40 ticks; Logic gives 0 on the tick the fade-out ends.
    menu.Show();
    // From here Logic is called directly with no clock step between, so the fades are measured in
    // calls. Its result is 1 while the menu goes on, and 0 on the one call that ends the fade-out.
    int in = 0;
    while (menu.FadeIn->Active && in < 100) {
        EXPECT_EQ(menu.Logic(), 1);
        ++in;
    }
    EXPECT_EQ(in, 40);
    EXPECT_FLOAT_EQ(menu.DimAlpha(), 0.7f);
    menu.Hide();
    std::vector<int> results;
    while (menu.Active) results.push_back(menu.Logic());
    // The last of the 40 results is the 0, so the call that ends the fade-out is counted among the
    // 40 and does not follow them.
    EXPECT_EQ(results.size(), 40u);
    EXPECT_EQ(results.back(), 0);
    EXPECT_EQ(menu.Logic(), 1) << "hidden: no fade-out runs";
}

// Selected is the choice made during the latest Logic call. A fade-in already accepts clicks, so a
// quick player need not wait; once Hide has been called, a click on the same button leaves it at
// 0.
TEST_F(LevelTest, AClickCountsInTheFadeInNotInTheFadeOut) {
    EnterLevel();
    TGameMenu& menu = *gameGUI->gameMenu;
    // With the fixture's own screen current, the menu is stepped by the lambdas below, and
    // Selected is read right after Logic, before the interface can carry the choice out.
    Game->CurrentTScreen = screen;
    menu.Show();
    Tick([&] { menu.Logic(); });
    ClickButton(menu.Buttons(), u"tips");
    // Neither a choice nor the 0 of no choice, so the value can only have come from the lambda.
    int selected = -1;
    Tick([&] {
        menu.Logic();
        selected = menu.Selected;
    });
    EXPECT_EQ(selected, TGameMenu::kTips);
    EXPECT_EQ(menu.FadeIn->Active, 1) << "still fading in";
    menu.Hide();
    ClickButton(menu.Buttons(), u"tips");
    Tick([&] {
        menu.Logic();
        selected = menu.Selected;
    });
    EXPECT_EQ(selected, 0);
}

// Resume closes the menu in both states, but a level window that is still open beneath it owns the
// input. In play the buttons stay enabled and hasJustMadeSelection becomes 1; under the start
// window disableButtons stays 1 and the flag stays 0.
TEST_F(LevelTest, ResumeUnderTheStartWindowLeavesTheButtonsDisabled) {
    for (int state : {TFarmplay::dizeStatePlaying, TFarmplay::dizeStateBeforeLevel}) {
        EnterLevel();
        farm->dizeState = state;
        OpenPauseMenu();
        // Set after the menu has opened, because the ticks run by OpenPauseMenu could change these
        // flags. They hold the state in which resume finds them.
        states->disableButtons = state == TFarmplay::dizeStateBeforeLevel ? 1 : 0;
        states->hasJustMadeSelection = 0;
        ClickPauseButton(u"resume");
        LevelTick();
        EXPECT_EQ(Menu().FadeOut->Active, 1) << state;
        EXPECT_EQ(states->disableButtons, state == TFarmplay::dizeStatePlaying ? 0 : 1) << state;
        EXPECT_EQ(states->hasJustMadeSelection, state == TFarmplay::dizeStatePlaying ? 1 : 0);
    }
}

// The whole round trip from a paused level. Going in, the music fades but no channel is stopped
// and the menu stays up, which keeps the farm frozen under the fade. Coming back, the channels are
// stopped once and a new song is started.
TEST_F(LevelTest, TheTrophyRoomKeepsTheSoundsAndTheMenuUpAndComesBackToTheSameLevel) {
    EnterLevel();
    OpenPauseMenu();
    const int farmSteps = farm->logics;
    ClickPauseButton(u"trophyroom");
    LevelTick();
    EXPECT_EQ(game->soundStops, 0);
    EXPECT_EQ(Game->MusicFadeOutCounter, Game->CalcAnimLength(500));
    EXPECT_EQ(Game->GameFade->Active, 1);
    EXPECT_EQ(Game->GameFade->Out, 1);
    EXPECT_EQ(Game->DestinationTScreen, TrophyRoomScreen);
    // 2 is the way back to the same level with a new song; TheRoomRunsItsWayBackTable goes through
    // the other values.
    EXPECT_EQ(TrophyRoomScreen->ReturnScreen, 2);
    EXPECT_EQ(Menu().Active, 1) << "the menu stays up under the fade";
    Ticks(20);
    EXPECT_EQ(farm->logics, farmSteps) << "the farm stays frozen";
    // With the tick of the click and the 20 before, this makes 111 ticks, more than the 100 that a
    // 500 ms fade takes, so the screen has changed.
    Ticks(90);
    ASSERT_EQ(Game->CurrentTScreen, TrophyRoomScreen);

    // The room hands back: the level screen again, with a new song.
    Game->GameFade->Finish();
    // The room's fade-in must be over before Escape is pressed: a key that arrives during a fade
    // ends the fade and goes no further.
    Game->GameFade->GetDone();
    shell->CurrentMusicSong = 4;
    const int songs = shell->ingameSongs;
    KeyPress(KEY_ESCAPE);
    LevelTick();
    EXPECT_EQ(Game->DestinationTScreen, GameScreen);
    EXPECT_EQ(shell->ingameSongs, songs + 1);
    EXPECT_EQ(game->soundStops, 1) << "every channel stopped";
    Ticks(110);
    ASSERT_EQ(Game->CurrentTScreen, GameScreen);
    // The player left from a paused game: it comes back paused, the pause menu open and
    // the farm and its clock standing until the player resumes.
    ExpectPausedUntilResumed();
}

// The ranking hands back the level as the player left it: paused when it was chosen in
// the pause menu, running when the rank announcement's yes led there from play.
TEST_F(LevelTest, TheRankingComesBackToTheLevelAsThePlayerLeftIt) {
    // Set before EnterLevel, since the menu has its ranking button only in mode 3.
    gameType = 3;
    for (const bool fromMenu : {true, false}) {
        SCOPED_TRACE(fromMenu);
        EnterLevel();
        if (fromMenu) {
            OpenPauseMenu();
            ClickPauseButton(u"competition");
        } else {
            // Called straight on the interface, as from running play: the pause menu has never
            // been opened in this pass, so there is no pause to come back to.
            TGameInterface::Current->FadeToCompetition();
        }
        LevelTick();
        ASSERT_EQ(Game->DestinationTScreen, CompetitionScreen);
        // 110 ticks outlast the fade-out, and the ranking becomes the current screen on the way.
        // The same count brings the level back below.
        Ticks(110);
        ASSERT_EQ(Game->CurrentTScreen, CompetitionScreen);
        Game->GameFade->Finish();
        Game->GameFade->GetDone();
        CompetitionScreen->GoBack();
        Ticks(110);
        ASSERT_EQ(Game->CurrentTScreen, GameScreen);
        if (fromMenu) {
            ExpectPausedUntilResumed();
            continue;
        }
        EXPECT_EQ(Menu().Active, 0);
        // The farm does not step during the level's fade-in, so its steps are counted from the end
        // of that fade. The limit of 200 keeps a fade that never ends from hanging the loop.
        for (int n = 0; n < 200 && Game->GameFade->Active; ++n) LevelTick();
        const int farmSteps = farm->logics;
        Ticks(10);
        EXPECT_GT(farm->logics, farmSteps) << "the farm runs";
    }
}

// ReturnScreen picks the way out. 2 is the level with a new song at once; 3 is the level with the
// campaign told to move on and the music forced; 0, 1 and an unknown 9 lead to the title with the
// music fading. Every way stops the channels once and starts a fade.
TEST_F(LevelTest, TheRoomRunsItsWayBackTable) {
    TitleScreen = std::make_shared<TTitleScreen>();
    // The title installs the player's hooks; the test's running game stands instead.
    TGameProgress::Current = [this] { return progress.get(); };
    // A value that is easy to recognise, so that any step the room made in the campaign's list
    // would show at the end.
    progress->ScreenListIndex = 7;
    // 0 is a room never entered through a caller that set it.
    for (int ret : {0, 1, 2, 3, 9}) {
        Game->GameFade->Active = 0;
        Game->MusicFadeOutCounter = 0;
        shell->gameState = TGamePlay::GameStatePlaying;
        // Starts at 1 so that way 3 can be seen to clear it. Cleared together with
        // GameStateSetNextScreen, it marks a move that has still to be carried out.
        shell->HasBeenSetToNextScreen = 1;
        shell->forcePlayMusic = 0;
        const int songs = shell->ingameSongs, stops = game->soundStops;
        TrophyRoomScreen->ReturnScreen = ret;
        TrophyRoomScreen->GoBack();
        EXPECT_EQ(Game->GameFade->Active, 1) << ret;
        EXPECT_EQ(game->soundStops, stops + 1) << ret;
        const bool back = ret == 2 || ret == 3;
        EXPECT_EQ(Game->DestinationTScreen, back ? std::shared_ptr<TScreen>(GameScreen)
                                                 : std::shared_ptr<TScreen>(TitleScreen))
            << ret;
        // The music fades out only towards the title. On the ways back to the level the counter
        // stays at 0, so a fade-out cannot swallow the song that follows.
        EXPECT_EQ(Game->MusicFadeOutCounter > 0, !back) << ret;
        EXPECT_EQ(shell->ingameSongs, songs + (ret == 2 ? 1 : 0)) << ret;
        EXPECT_EQ(shell->gameState,
                  ret == 3 ? TGamePlay::GameStateSetNextScreen : TGamePlay::GameStatePlaying);
        EXPECT_EQ(shell->HasBeenSetToNextScreen, ret == 3 ? 0 : 1);
        EXPECT_EQ(shell->forcePlayMusic, ret == 3 ? 1 : 0);
    }
    // The level-complete window has already moved the campaign on before the room.
    EXPECT_EQ(progress->ScreenListIndex, 7) << "the room's way back adds nothing";
    // The fixture's TearDown does not reset this global, so the test lets go of it here.
    TitleScreen.reset();
}

// The ranking's way back, by its button or by Escape: the level screen, the sounds
// stopped, and a new song once the fade has ended (a song begun at once would fade out
// with the ranking's own).
TEST_F(LevelTest, TheRankingGoesBackToTheLevelWithANewSongAfterItsFade) {
    // The two ways differ in who starts the fade: GoBack starts it itself, while SetEscDestination
    // names the destination, stops the sounds and returns 0 to leave the usual fade to its caller.
    for (const bool escape : {false, true}) {
        Game->GameFade->Active = 0;
        Game->DestinationTScreen.reset();
        const int songs = shell->ingameSongs, stops = game->soundStops;
        CompetitionScreen->Load();
        if (escape) {
            EXPECT_EQ(CompetitionScreen->SetEscDestination(), 0) << "the usual fade";
        } else {
            CompetitionScreen->GoBack();
            EXPECT_EQ(Game->GameFade->Active, 1);
        }
        EXPECT_EQ(Game->DestinationTScreen, GameScreen) << escape;
        EXPECT_EQ(game->soundStops, stops + 1) << escape;
        EXPECT_EQ(shell->ingameSongs, songs) << escape;
        // Kill is called by hand in place of the screen change. The song count is unchanged before
        // it and one higher after it, which ties the new song to the ranking's end and not to the
        // click.
        CompetitionScreen->Kill();
        EXPECT_EQ(shell->ingameSongs, songs + 1) << escape;
    }
}

// As with the trophy room, the menu stays up under the fade-out, so the farm remains held while
// the screen changes.
TEST_F(LevelTest, TheRankingChoiceInFreeModeFadesToTheRankingScreen) {
    gameType = 3;
    EnterLevel();
    OpenPauseMenu();
    ClickPauseButton(u"competition");
    LevelTick();
    EXPECT_EQ(Game->DestinationTScreen, CompetitionScreen);
    EXPECT_EQ(Game->GameFade->Active, 1);
    EXPECT_EQ(Menu().Active, 1);
}

TEST_F(LevelTest, OptionsAndTipsOpenOverTheStandingMenu) {
    int optionsShown = 0, optionsOpen = 0;
    // The options window is reached through hooks, so two locals can play its part. Show keeps its
    // argument, and the 1 expected below is therefore the sound flag passed by the interface, not
    // a count of calls.
    TGameGUI::FrontEnd.options.Show = [&](int sound) {
        optionsShown = sound;
        optionsOpen = 1;
        return 0;
    };
    TGameGUI::FrontEnd.options.Active = [&] { return optionsOpen; };
    EnterLevel();
    OpenPauseMenu();
    ClickPauseButton(u"smalloptions");
    LevelTick();
    EXPECT_EQ(optionsShown, 1);
    EXPECT_EQ(Menu().Active, 1);
    // Under the pop-up the menu stands still: a click on it does nothing.
    ClickPauseButton(u"resume");
    LevelTick();
    EXPECT_EQ(Menu().FadeOut->Active, 0);
    optionsOpen = 0;

    // The tips pop-up with its sound; Escape closes the topmost window first: the
    // pop-up goes, the menu beneath stays, and the next Escape closes the menu.
    ClickPauseButton(u"tips");
    LevelTick();
    EXPECT_EQ(TipsWindow->Active, 1);
    EXPECT_EQ(audio->Plays(sounds->Find(u"openwindow")->sound), 1);
    KeyPress(KEY_ESCAPE);
    LevelTick();
    EXPECT_EQ(TipsWindow->Active, 0);
    EXPECT_EQ(Menu().Active, 1);
    EXPECT_EQ(Menu().FadeOut->Active, 0);
    KeyPress(KEY_ESCAPE);
    LevelTick();
    EXPECT_EQ(Menu().FadeOut->Active, 1);
}

// The tips pages turn round in both directions with their sounds, the close button
// shuts the pop-up, and the menu beneath answers clicks again.
TEST_F(LevelTest, TipsPagesWrapRoundAndTheCloseButtonGivesTheMenuBack) {
    EnterLevel();
    OpenPauseMenu();
    ClickPauseButton(u"tips");
    LevelTick();
    ASSERT_EQ(TipsWindow->Active, 1);
    ASSERT_EQ(TipsWindow->Page, 0);
    const auto click = [&](const TButtonRef& b) {
        // Two pixels in from the top left corner, which is inside the button. Move, press and
        // release are pushed together and handled by a single tick.
        const int x = static_cast<int>(b->x) + 2, y = static_cast<int>(b->y) + 2;
        MoveMouse(x, y);
        Push(plat::EventId::MouseDown, 1, x, y);
        Push(plat::EventId::MouseUp, 1, x, y);
        LevelTick();
    };
    // The window's own sounds: the sound bank of the start-up does not hold them.
    ASSERT_TRUE(TipsWindow->SoundPrev && TipsWindow->SoundNext);
    EXPECT_FALSE(sounds->ValueForKey(u"TUTPREV"));
    const auto plays = [&](const std::shared_ptr<TGameSound>& sound) {
        return audio->Plays(sound->sound);
    };
    // The three buttons stand in a row without touching.
    EXPECT_LT(TipsWindow->btnPrev->x + TipsWindow->btnPrev->w, TipsWindow->btnClose->x);
    EXPECT_LT(TipsWindow->btnClose->x + TipsWindow->btnClose->w, TipsWindow->btnNext->x);

    click(TipsWindow->btnPrev);
    EXPECT_EQ(TipsWindow->Page, TTipsWindow::kPages - 1) << "back from the first is the last";
    EXPECT_EQ(plays(TipsWindow->SoundPrev), 1);
    click(TipsWindow->btnNext);
    EXPECT_EQ(TipsWindow->Page, 0) << "on from the last is the first";
    // Starts at 1 because the window is already on page 0: kPages - 1 clicks lead to the last
    // page. With the click that wrapped round before, the next button has sounded kPages times.
    for (int i = 1; i < TTipsWindow::kPages; ++i) click(TipsWindow->btnNext);
    EXPECT_EQ(TipsWindow->Page, TTipsWindow::kPages - 1);
    EXPECT_EQ(plays(TipsWindow->SoundNext), TTipsWindow::kPages);
    EXPECT_EQ(TipsWindow->Active, 1);

    click(TipsWindow->btnClose);
    EXPECT_EQ(TipsWindow->Active, 0);
    EXPECT_EQ(Menu().Active, 1);
    EXPECT_EQ(Menu().FadeOut->Active, 0);
    ClickPauseButton(u"resume");
    LevelTick();
    EXPECT_EQ(Menu().FadeOut->Active, 1) << "the menu takes clicks again";

    // A page number from outside is brought back in range before it is used.
    TipsWindow->Page = 42;
    TipsWindow->Show(0);
    LevelTick();
    EXPECT_EQ(TipsWindow->Page, 0);
}

// Here the menu goes at once instead of staying up under the fade, so nothing holds the farm any
// longer and it steps on each of the 50 ticks, half of the 100 that the 500 ms fade-out lasts.
TEST_F(LevelTest, BackToTheTitleStopsTheSoundsWritesNothingAndLetsTheFarmRun) {
    EnterLevel();
    OpenPauseMenu();
    ClickPauseButton(u"backtomenu");
    LevelTick();
    const int farmSteps = farm->logics;
    EXPECT_EQ(game->soundStops, 1);
    EXPECT_EQ(Menu().Active, 0) << "gone at once";
    EXPECT_EQ(Game->DestinationTScreen, title);
    EXPECT_EQ(Game->MusicFadeOutCounter, Game->CalcAnimLength(500));
    EXPECT_EQ(Game->GameFade->Active, 1);
    Ticks(50);
    EXPECT_EQ(farm->logics, farmSteps + 50) << "the level runs on during the fade-out";
    EXPECT_TRUE(std::filesystem::is_empty(dir_ / "profiles")) << "nothing saved here";
}

// The tutorial lowers the music while it runs, here from 25 to 8, and keeps the old volume in
// OldMusicVolume. Leaving for the title must put it back at once; -1 then says that no volume is
// being kept.
TEST_F(LevelTest, BackToTheTitleDuringTheTutorialGivesTheMusicBackAtOnceWithoutSaving) {
    ButtonPictures("skiptutorial", 68, 54);
    std::string script;
    // Builds 43 script lines of the form "OBJECT=s1,,10,20", enough entries for the tutorial to be
    // read and started without its real script.
    for (int i = 1; i <= 43; ++i) script += "OBJECT=s" + std::to_string(i) + ",,10,20\n";
    const std::vector<uint8_t> bytes(script.begin(), script.end());
    Tutorial = std::make_shared<TTutorial>();
    Tutorial->ReadScript(*plat::OpenBankStream(plat::New<plat::Bank>(bytes)));
    // Points the settings at the test's own folder, so that a write would show up there as
    // home-settings.ini.
    Game->Ini->FileName = Path("home-settings");
    Game->MusicVolume = 25;
    Tutorial->Init(1);
    ASSERT_EQ(Game->MusicVolume, 8);
    while (Tutorial->CurrentMessageIndex < 12) Tutorial->NextBubble();
    EnterLevel();
    OpenPauseMenu();
    ClickPauseButton(u"backtomenu");
    LevelTick();
    EXPECT_EQ(Game->DestinationTScreen, title);
    EXPECT_EQ(Game->MusicVolume, 25) << "before the fade-out has run";
    EXPECT_EQ(Tutorial->OldMusicVolume, -1);
    EXPECT_FALSE(Exists("home-settings.ini")) << "the settings file is not written";
    // Released here because TearDown does not reset the tutorial, and the tests that follow must
    // not find one running.
    Tutorial.reset();
}

TEST_F(LevelTest, TheQuitQuestionsYesGoesToTheTitleUnderItsText) {
    EnterLevel();
    ButtonPictures("Yes", 100, 40);
    ButtonPictures("No", 100, 40);
    // The question is put straight into QuitInput. While it is set, the interface disables the
    // buttons and holds the farm; the answer clears it and, for yes, starts the way to the title.
    gameGUI->QuitInput = TDialogYesNo::Create(u"Quit?", nullptr, 0, 0, 0, 1, 50);
    gameGUI->QuitInput->Start();
    LevelTick();
    EXPECT_EQ(states->disableButtons, 1);
    EXPECT_EQ(farm->logics, 0) << "the open question holds the farm";
    graphics->drawn.clear();
    gameGUI->DrawDialogs();
    const String text = u"Leave?";
    // Counts the drawn glyphs by position and size: those of the 20 font are 10 wide and 20 high,
    // and the line stands at y 265. "Leave?" has six characters, so six must be found.
    int glyphsAt265 = 0;
    for (const auto& d : graphics->drawn)
        if (d.frame && d.y == 265 && d.h == 20 && d.w == 10) ++glyphsAt265;
    EXPECT_EQ(glyphsAt265, static_cast<int>(text.size())) << "Exit Message 2 in the 20 font";
    KeyPress(89);  // Y
    LevelTick();
    EXPECT_FALSE(gameGUI->QuitInput);
    EXPECT_EQ(Game->DestinationTScreen, title);
    EXPECT_EQ(Game->GameFade->Active, 1);
    EXPECT_EQ(states->hasJustMadeSelection, 1);
}

TEST_F(LevelTest, TheFinishingStateDisablesTheButtonsWithApplause) {
    EnterLevel();
    // Set beforehand so that its clearing can be seen; a selection made just before the finish
    // must not be carried into it.
    states->hasJustMadeSelection = 1;
    gameGUI->InitFinishState();
    EXPECT_EQ(states->stateFinished, 1);
    EXPECT_EQ(states->disableButtons, 1);
    EXPECT_EQ(states->hasJustMadeSelection, 0);
    EXPECT_EQ(audio->Plays(sounds->Find(u"applause")->sound), 1);
}

// Even with no manager to draw, the blend, scale, alpha and rotation must come out as they went
// in. The colour is the exception: it is left white, so a caller that wants another one has to set
// it again.
TEST_F(LevelTest, DrawingNoParticleManagerRestoresTheStateAndLeavesWhite) {
    plat::SetBlend(plat::LIGHTBLEND);
    plat::SetScale(2.0f, 3.0f);
    plat::SetAlpha(0.25f);
    plat::SetRotation(30.0f);
    plat::SetColor(10, 20, 30);
    LogicParticleManager(nullptr);
    DrawParticleManager(nullptr);
    EXPECT_EQ(plat::GetBlend(), plat::LIGHTBLEND);
    float sx = 0, sy = 0;
    plat::GetScale(sx, sy);
    EXPECT_EQ(sx, 2.0f);
    EXPECT_EQ(sy, 3.0f);
    EXPECT_EQ(plat::GetAlpha(), 0.25f);
    EXPECT_EQ(plat::GetRotation(), 30.0f);
    int r = 0, g = 0, b = 0;
    plat::GetColor(r, g, b);
    // A colour part is at most 255, so a sum of 765 is reached only when all three are full. The
    // colour set above would give 60.
    EXPECT_EQ(r + g + b, 3 * 255);
}

// Runs the continue-or-new-game dialog on its own, without a level: Make starts one and Run steps
// it tick by tick, keeping what Manage returns.
class ContinueDialogTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        ButtonPictures("Continue", 100, 40);
        ButtonPictures("NewGame", 100, 40);
        Game->IgnoreFrameworkKeys = 1;
    }
    TDialogYesNoModifiedRef Make(bool closingTransition) {
        auto d = TDialogYesNoModified::Create(u"Go on?", nullptr, 0, 0, 0, 1);
        // Must come before Start, so that the dialog starts with the 100 ms closing transition
        // already set.
        if (closingTransition) d->SetTransitions(0, 100, 0, 1, 0, 0);
        d->Start();
        return d;
    }
    // One Manage call a tick, with its result at the index of that tick: 1 is yes, -1 is no and 0
    // is no answer. Input pushed before the call is met at index 0.
    std::vector<int> Run(const TDialogYesNoModifiedRef& d, int ticks) {
        std::vector<int> out;
        for (int i = 0; i < ticks; ++i) Tick([&] { out.push_back(d->Manage()); });
        return out;
    }
};

// The caller polls Manage on every tick, so an answer that was repeated would be acted on twice.
// It therefore shows on one tick, followed by zeros.
TEST_F(ContinueDialogTest, AnswersOnExactlyOneTick) {
    const struct {
        const char* how;
        int key;
        int result;
    } cases[] = {{"click", 0, 1}, {"Y", 89, 1}, {"N", 78, -1}, {"Escape", KEY_ESCAPE, -1}};
    // A key of 0 stands for the mouse: that case clicks Continue instead. The single tick run
    // first lets the dialog settle before the input arrives.
    for (const auto& c : cases) {
        auto d = Make(false);
        Run(d, 1);
        if (c.key) {
            KeyPress(c.key);
        } else {
            ClickButton(d->Menu, u"Continue");
        }
        EXPECT_EQ(Run(d, 3), std::vector<int>({c.result, 0, 0})) << c.how;
    }
    // With a closing transition the answer comes on its last tick, and keys pressed
    // while it runs change nothing.
    auto d = Make(true);
    Run(d, 1);
    KeyPress(89);
    std::vector<int> out = Run(d, 1);
    KeyPress(78);
    const std::vector<int> rest = Run(d, 40);
    // Joined into one list, so an index counts ticks from the one that took the Y. At 5 ms a tick,
    // 100 ms of closing puts the answer near index 20.
    out.insert(out.end(), rest.begin(), rest.end());
    int answers = 0, at = -1;
    for (size_t i = 0; i < out.size(); ++i)
        if (out[i] != 0) ++answers, at = static_cast<int>(i);
    EXPECT_EQ(answers, 1);
    // At least 1, so the answer does not come on the tick of the key itself. It also stops the
    // test here if no answer was found and at is still -1, which could not serve as an index.
    ASSERT_GE(at, 1);
    EXPECT_EQ(out[static_cast<size_t>(at)], 1) << "the Y, not the N during the transition";
    EXPECT_NEAR(at, 20, 2) << "100 ms of closing";
}

TEST_F(ContinueDialogTest, WithoutABackgroundItsHeightAddsUp) {
    auto d = TDialogYesNoModified::Create(u"Go on?", nullptr, 0, 0, 0, 1);
    d->SetupCaption(nullptr, nullptr, nullptr, FixtureFont(17));
    // Set before Start, which works out the layout from it.
    d->Border = 10;
    d->Start();
    ASSERT_NEAR(d->Caption->H, 20, 0.5) << "a caption 20 high; the total is truncated";
    ASSERT_EQ(d->Menu->CalcHeight(), 40);
    // Border 10, caption 20, gap 50, buttons 40 and border 10 again make 130.
    EXPECT_EQ(d->h, 130);
    EXPECT_EQ(d->Gap, 50);
    EXPECT_EQ(d->ButtonGap, 25);
    const TButtonRef go = d->Menu->FindButton(u"Continue");
    const TButtonRef fresh = d->Menu->FindButton(u"NewGame");
    EXPECT_EQ(fresh->x - (go->x + static_cast<float>(go->w)), 25);
    // The buttons' top is y + 130 - 40 - 10 = y + 80, the same place that border, caption and gap
    // reach from above: 10 + 20 + 50.
    EXPECT_EQ(go->y, static_cast<float>(d->y + d->h - 40 - 10)) << "at the bottom, inside";
    EXPECT_EQ(go->OKButton, 1);
}

}  // namespace
}  // namespace leveltest
