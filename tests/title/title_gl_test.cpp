// The first start of the game on a real display (Mesa on a private Xvfb), with an empty
// profile folder: the loading screen hands over to the name prompt over the sky with no
// music; the typed name loses the characters a file name cannot hold; confirming it
// writes the player file and names the player in the settings file; then the intro
// starts with the title music.
#include <gtest/gtest.h>

#include "../startup/startup_fixture.h"
#include "campaign/game_play.h"
#include "framework/fade.h"
#include "framework/ini_file.h"
#include "framework/logic_clock.h"
#include "framework/widgets/menu.h"
#include "platform/audio/audio.h"
#include "platform/graphics/graphics.h"
#include "platform/input/input.h"
#include "platform/system/fake_clock.h"
#include "platform/system/system_services.h"
#include "studio/game_text.h"
#include "studio/profile.h"
#include "tests/platform_gl/xvfb.h"
#include "tests/support/golden.h"
#include "tests/support/wave_audio.h"

namespace starttest {
namespace {

const auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new bwdtest::XvfbEnvironment);

class FirstStart : public ::testing::Test {
protected:
    void SetUp() override {
        FreshProcessState();
        // OpenAL Soft mixes into a wave file of the test's own.
        bwdtest::UseWaveFileAudio(folders.Root());
        plat::InstallPlatform(plat::Backend::Real);
        plat::Platform().system = plat::CreateSystemServices(plat::Backend::Null);
        plat::Platform().dataPrefix = kShare.string() + "/";
        clock = &plat::InstallFakeClock(1000);
    }
    void TearDown() override {
        Shutdown(1);
        ForgetRun();
        currentProfile.reset();
        gameplay.reset();
        plat::ShutdownPlatform();
    }
    // One frame of the program's loop, a logic tick's worth of time later.
    void Frame() {
        clock->Advance(5);
        Game->MainLogicLoop();
        Game->ScreenDraw();
    }
    void Push(plat::EventId id, int data) {
        plat::Platform().input->PushEvent(plat::Event{id, data, 0, 0});
    }

    StartupFolders folders;
    plat::FakeClock* clock = nullptr;
};

TEST_F(FirstStart, TheNamePromptMakesThePlayerThenTheIntroPlaysItsMusic) {
    CreateGlobals();
    GameInits();
    Game->FixedRateLogic->Init();
    for (int i = 0; i < 3 && Game->CurrentTScreen != TitleScreen; ++i) Frame();
    ASSERT_EQ(Game->CurrentTScreen, TitleScreen);

    // The entry view: the prompt over the sky and hills, no music.
    TTitleScreen& title = *TitleScreen;
    ASSERT_TRUE(title.EnterName);
    EXPECT_EQ(title.showEnterName, 1);
    EXPECT_EQ(title.showIntro, 0);
    EXPECT_EQ(title.EnterName->Active, 1);
    EXPECT_EQ(title.EnterName->Caption->Text, GameText->FindString(u"Enter Name"));
    EXPECT_FALSE(title.EnterName->Menu->FindButton(u"Cancel"));
    const String noMusic = Game->MusicFileName;
    EXPECT_NE(noMusic, u"title.ogg");

    for (char16_t c : String(u"a/b:c")) Push(plat::EventId::KeyChar, c);
    for (int i = 0; i < 20; ++i) Frame();
    ASSERT_TRUE(title.EnterName);
    EXPECT_EQ(title.EnterName->TextInput->Text, u"abc");
    EXPECT_EQ(Game->MusicFileName, noMusic) << "still no music while a name is entered";

    Push(plat::EventId::KeyDown, 13);
    Push(plat::EventId::KeyUp, 13);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(title.EnterName);
    EXPECT_EQ(title.showEnterName, 0);
    EXPECT_EQ(title.showIntro, 1);

    const fs::path profiles = fs::path(plat::ToUtf8(Game->ProfilePath));
    const std::string player = ReadFile(profiles / "Abc.dat");
    ASSERT_EQ(player.size(), 206u);
    EXPECT_EQ(player.substr(0, 10), std::string("\1\0\0\0"
                                                "1.10\r\n",
                                                10));
    EXPECT_EQ(player.substr(202), std::string("\2\0\0\0", 4));
    const std::string settings = ReadFile(plat::ToUtf8(Game->Ini->FileName) + ".ini");
    EXPECT_NE(settings.find("PROFILE NAME=Abc\r\n"), std::string::npos) << settings;
    ASSERT_TRUE(currentProfile);
    EXPECT_EQ(currentProfile->Name, u"Abc");

    // The intro: its first step starts the title music.
    EXPECT_EQ(Game->MusicFileName, u"title.ogg");
    EXPECT_EQ(Game->MusicLooped, 1);
    EXPECT_GE(title.introStep, 1);

    // Enter shows the finished title at once; the menu then rises from below the
    // screen to its place, the continue button 56 px above it.
    Push(plat::EventId::KeyDown, 13);
    Push(plat::EventId::KeyUp, 13);
    Frame();
    EXPECT_EQ(title.showIntro, 0);
    EXPECT_EQ(title.xcounter, 2048);
    auto& menu = static_cast<TMenu&>(*title.Menu);
    EXPECT_GT(menu.y, 800);
    for (int i = 0; i < 400; ++i) Frame();
    EXPECT_EQ(menu.y, 420);
    EXPECT_EQ(title.btnContinue->y, 364);
    EXPECT_TRUE(title.LogoAnimation);

    // The change-player button's chooser lists the new player, selected; Escape closes it.
    title.showEnterName = 1;
    title.showIntro = 0;
    title.ShowPlayerManager();
    Frame();
    ASSERT_TRUE(title.PlayerManager);
    EXPECT_EQ(title.PlayerManager->ListBox->Strings, StringArray{u"Abc"});
    EXPECT_EQ(title.PlayerManager->ListBox->Value, u"Abc");
    Push(plat::EventId::KeyDown, 27);
    Push(plat::EventId::KeyUp, 27);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(title.PlayerManager);
    EXPECT_EQ(title.showEnterName, 0);
    EXPECT_EQ(title.showIntro, 0) << "no second intro";

    // Escape on the main menu leaves the program after its fade.
    Push(plat::EventId::KeyDown, 27);
    Push(plat::EventId::KeyUp, 27);
    Frame();
    ASSERT_TRUE(Game->ExitScreen);
    EXPECT_EQ(Game->DestinationTScreen, Game->ExitScreen);
    EXPECT_EQ(Game->GameFade->Active, 1);
}

// The mode chooser over the finished title for a new player: expert, free mode and extra are
// locked, each with one padlock beside its caption.
TEST_F(FirstStart, TheModeChooserShowsItsLockedModesOnTheRealDisplay) {
    CreateGlobals();
    GameInits();
    Game->FixedRateLogic->Init();
    for (int i = 0; i < 3 && Game->CurrentTScreen != TitleScreen; ++i) Frame();
    ASSERT_EQ(Game->CurrentTScreen, TitleScreen);
    TTitleScreen& title = *TitleScreen;
    for (char16_t c : String(u"Ada")) Push(plat::EventId::KeyChar, c);
    for (int i = 0; i < 5; ++i) Frame();
    for (int k = 0; k < 2; ++k) {  // confirm the name, then skip the intro
        Push(plat::EventId::KeyDown, 13);
        Push(plat::EventId::KeyUp, 13);
        for (int i = 0; i < 5; ++i) Frame();
    }
    ASSERT_EQ(title.showIntro, 0);
    for (int i = 0; i < 400; ++i) Frame();

    // As the play button does.
    title.doMenuFalling = 1;
    title.fallStep = 0;
    title.refreshedButtons = 0;
    title.loadingGame = 0;
    title.StartNewGame(1, 1);
    for (int i = 0; i < 600 && title.doMenuFalling; ++i) Frame();
    ASSERT_EQ(title.showAskGameType, 1);
    ASSERT_EQ(title.fallMenuY, 384);
    EXPECT_TRUE(title.btnExpert->Disabled && title.btnFreemode->Disabled &&
                title.btnExtra->Disabled);
    EXPECT_FALSE(title.btnRelaxed->Disabled || title.btnNormal->Disabled);
    title.Draw();
    EXPECT_EQ(bwdtest::MatchGolden(plat::GrabPixmap(0, 0, 1024, 768), "title_mode_chooser"), "");
}

// Where the sky and the hills stand still the title draws them as one composed picture:
// the name prompt's frames and the finished title's are pixel for pixel those the
// pictures make drawn one by one.
TEST_F(FirstStart, TitleFramesOverTheComposedBackdropAreThoseDrawnPictureByPicture) {
    CreateGlobals();
    GameInits();
    Game->FixedRateLogic->Init();
    for (int i = 0; i < 3 && Game->CurrentTScreen != TitleScreen; ++i) Frame();
    ASSERT_EQ(Game->CurrentTScreen, TitleScreen);
    TTitleScreen& title = *TitleScreen;
    auto composedAgainstOneByOne = [&](const char* what) {
        for (int i = 0; i < 3; ++i) Frame();
        ASSERT_TRUE(title.HasComposedBackdrop()) << what;
        title.Draw();
        const plat::PixmapPtr composed = plat::GrabPixmap(0, 0, 1024, 768);
        title.ForgetComposedBackdrop();
        title.Draw();  // one by one, and composed again
        EXPECT_TRUE(title.HasComposedBackdrop()) << what;
        EXPECT_EQ(bwdtest::MatchPixmaps(composed, plat::GrabPixmap(0, 0, 1024, 768), 0), "")
            << what;
    };
    composedAgainstOneByOne("the name prompt");
    for (char16_t c : String(u"Ada")) Push(plat::EventId::KeyChar, c);
    for (int k = 0; k < 2; ++k) {  // confirm the name, then skip the intro
        for (int i = 0; i < 5; ++i) Frame();
        Push(plat::EventId::KeyDown, 13);
        Push(plat::EventId::KeyUp, 13);
    }
    for (int i = 0; i < 400; ++i) Frame();
    ASSERT_EQ(title.showIntro, 0);
    ASSERT_EQ(title.showEnterName, 0);
    composedAgainstOneByOne("the finished title");
    // In any other drawing state the layers are drawn one by one.
    plat::SetAlpha(0.5f);
    title.SkyAndHills(0);
    EXPECT_FALSE(title.HasComposedBackdrop());
    plat::SetAlpha(1);
}

}  // namespace
}  // namespace starttest
