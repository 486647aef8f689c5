// The options pop-up over the real start-up and the generated data, headless: each
// tick runs through the game object's logic step with the pop-up as the screen's logic.
#include <gtest/gtest.h>

#include <string>

#include "framework/fade.h"
#include "framework/image_bank.h"
#include "framework/ini_file.h"
#include "framework/sound_bank.h"
#include "frontend/options_window.h"
#include "studio/pointer_sparkles.h"
#include "tests/startup/startup_fixture.h"
#include "tests/widgets/widget_fixture.h"

namespace {

using starttest::ReadFile;
using wtest::HostScreen;
using wtest::RecordingAudio;
using wtest::RecordingGraphics;

// Exercises the options window without a display, through the same start-up as the game. Input
// helpers only queue events; Tick then runs the game's logic step, which calls the host screen's
// logic and through it the window's. Results are read from three places: the window's and the
// game's fields, the recorders for drawn quads and played sounds, and the files that Settings and
// Config read back from disk. A test therefore pushes events, ticks, and only then checks.
class OptionsWindowTest : public ::testing::Test {
public:
    void SetUp() override {
        starttest::FreshProcessState();
        plat::InstallPlatform(plat::Backend::Null);
        plat::Platform().dataPrefix = starttest::kShare.string() + "/";
        // The recorders go in before the start-up code, so everything loaded afterwards passes
        // through them.
        wtest::InstallRecorders(graphics, audio);
        CreateGlobals();
        GameInits();
        LoadScreen->Draw();  // every picture and sound, then the title screen
        Game->GameFade->Finish();
        Game->GameFade->GetDone();
        host = std::make_shared<HostScreen>();
        // The global is looked up on every call, so the lambda stays valid when OptionsWindow is
        // replaced by a new object.
        host->logic = [] { OptionsWindow->Logic(); };
        Game->CurrentTScreen = host;
        OptionsWindow = std::make_shared<TOptionsWindow>();
        OptionsWindow->Load();
    }
    void TearDown() override {
        // Objects holding pictures are released before the platform is shut down. The window is
        // replaced by an unloaded one, so the global pointer never becomes null.
        OptionsWindow = std::make_shared<TOptionsWindow>();
        PointerParticle.reset();
        host.reset();
        starttest::ForgetRun();
        plat::ShutdownPlatform();
    }

    void Push(plat::EventId id, int data = 0, int x = 0, int y = 0) {
        plat::Platform().input->PushEvent(plat::Event{id, data, x, y});
    }
    // Press and release are queued together, and the tick still has to see the key as hit.
    void Key(int code) {
        Push(plat::EventId::KeyDown, code);
        Push(plat::EventId::KeyUp, code);
    }
    void MoveTo(int x, int y) { Push(plat::EventId::MouseMove, 0, x, y); }
    // Queues a click on the button's centre. ASSERT_TRUE leaves only this helper on failure, so
    // the calling test goes on without the click.
    void ClickButton(const TButtonRef& b) {
        ASSERT_TRUE(b);
        const int x = static_cast<int>(b->x) + b->w / 2, y = static_cast<int>(b->y) + b->h / 2;
        MoveTo(x, y);
        Push(plat::EventId::MouseDown, 1, x, y);
        Push(plat::EventId::MouseUp, 1, x, y);
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Game->FixedRateLogic->SetDelta(1.0f);
            Game->LogicWrapper();
        }
    }
    // Opened and faded in completely.
    void Open() {
        OptionsWindow->Show(0);
        Tick(FadeTicks());
        // A failure here ends Open but not the test that called it.
        ASSERT_FLOAT_EQ(OptionsWindow->Fade, 1.0f);
    }
    // Adding 0.999 before the cut rounds up: a length of 12.5 ticks gives 13 and one of 12 stays
    // 12. Rounding down would stop just short of a finished fade.
    static int FadeTicks() {
        return static_cast<int>(Game->CalcAnimLength(TOptionsWindow::kFadeMs) + 0.999f);
    }
    std::string Settings() const { return ReadFile(plat::ToUtf8(Game->Ini->FileName + u".ini")); }
    std::string Config() const { return ReadFile(folders.PerUser() / "config.ini"); }

    // Declared first and therefore destroyed last, so the folders outlive the other members and
    // the whole of TearDown.
    starttest::StartupFolders folders;
    // Both recorder pointers are null until InstallRecorders fills them in during SetUp.
    RecordingGraphics* graphics = nullptr;
    RecordingAudio* audio = nullptr;
    std::shared_ptr<HostScreen> host;
};

TEST_F(OptionsWindowTest, ShowPlaysTheOpeningSoundOnlyWhenAskedAndInstallsTheSparkles) {
    const auto opening = sounds->Find(u"openwindow")->sound;
    EXPECT_EQ(OptionsWindow->Active, 0);
    OptionsWindow->Show(0);
    EXPECT_EQ(OptionsWindow->Active, 1);
    EXPECT_EQ(audio->Plays(opening), 0);
    // The window is closed completely first, so the second Show is a fresh opening and not a
    // return from fading out.
    OptionsWindow->Close();
    Tick(FadeTicks());
    EXPECT_EQ(OptionsWindow->Active, 0);

    OptionsWindow->Show(1);
    EXPECT_EQ(audio->Plays(opening), 1);
    EXPECT_EQ(OptionsWindow->Page, TOptionsWindow::kMainPage);
    ASSERT_TRUE(Game->Mouse->ParticleFunc);
    EXPECT_TRUE(PointerParticle);
    // One tick more than SparkleLength gives the pointer's sparkles time to appear.
    Tick(Game->Mouse->SparkleLength + 1);
    EXPECT_GT(Game->Mouse->ParticleList->Count(), 0u) << "sparkles follow the pointer";
}

TEST_F(OptionsWindowTest, ClosingPutsBackTheSparklesOfTheScreenUnderneath) {
    struct Case {
        const char* name;
        std::function<int()> before;
        bool keepsSparkles;
    };
    const Case cases[] = {
        {"no sparkles before", nullptr, false},
        {"the screen's own sparkles", PointerParticles, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game->Mouse->ParticleFunc = c.before;
        Open();
        EXPECT_GT(Game->Mouse->ParticleList->Count(), 0u);
        Key(KEY_ESCAPE);
        // One tick takes the Escape key and the rest let the fade run out.
        Tick(1 + FadeTicks());
        ASSERT_EQ(OptionsWindow->Active, 0);
        // Two std::function objects cannot be compared with each other, so the check is only
        // whether one is set.
        EXPECT_EQ(static_cast<bool>(Game->Mouse->ParticleFunc), static_cast<bool>(c.before));
        // Without a function to feed it, the list must also be empty by now, with no sparkle of
        // the window left over.
        EXPECT_EQ(Game->Mouse->ParticleList->Count() > 0, c.keepsSparkles);
    }
}

TEST_F(OptionsWindowTest, TheDarkeningFollowsTheFadeInAndOutAndNothingIsDrawnWhileClosed) {
    graphics->drawn.clear();
    OptionsWindow->Draw();
    EXPECT_TRUE(graphics->drawn.empty());

    // The first quad of each frame is the black over the whole screen.
    auto darkening = [&]() -> RecordingGraphics::Drawn {
        // Cleared for each frame, so the front entry is this frame's first quad.
        graphics->drawn.clear();
        OptionsWindow->Draw();
        EXPECT_FALSE(graphics->drawn.empty());
        // EXPECT_FALSE does not stop the lambda, and front() on an empty vector is undefined,
        // hence the second test.
        return graphics->drawn.empty() ? RecordingGraphics::Drawn{} : graphics->drawn.front();
    };
    OptionsWindow->Show(0);
    const int ticks = FadeTicks();
    ASSERT_GT(ticks, 2);
    float last = -1.0f;
    // The loop draws before it ticks and runs once more than the fade is long, so it covers both
    // the start at 0 and the full 1.
    for (int i = 0; i <= ticks; ++i) {
        const auto d = darkening();
        // A null frame means a plain rectangle and not a picture.
        EXPECT_EQ(d.frame, nullptr);
        EXPECT_EQ(d.r + d.g + d.b, 0);
        EXPECT_FLOAT_EQ(d.w, 1024.0f);
        EXPECT_FLOAT_EQ(d.h, 768.0f);
        EXPECT_FLOAT_EQ(d.alpha, 0.7f * OptionsWindow->Fade) << i;
        EXPECT_GE(d.alpha, last);
        last = d.alpha;
        Tick();
    }
    EXPECT_FLOAT_EQ(darkening().alpha, 0.7f);
    // The window's own picture fades with it.
    const auto back = graphics->Of(OptionsWindow->Background->image);
    // The recorder still holds the frame drawn by the darkening() call above, so no further Draw
    // is needed.
    ASSERT_EQ(back.size(), 1u);
    EXPECT_FLOAT_EQ(back[0].alpha, 1.0f);

    OptionsWindow->Close();
    Tick();
    // Close only starts the fade; Active stays 1 until it has run out.
    EXPECT_EQ(OptionsWindow->Active, 1) << "still fading out";
    const float halfway = darkening().alpha;
    EXPECT_LT(halfway, 0.7f);
    EXPECT_GT(halfway, 0.0f);
    EXPECT_FLOAT_EQ(graphics->Of(OptionsWindow->Background->image)[0].alpha, OptionsWindow->Fade);
    Tick(ticks);
    EXPECT_EQ(OptionsWindow->Active, 0);
    graphics->drawn.clear();
    OptionsWindow->Draw();
    EXPECT_TRUE(graphics->drawn.empty());
}

// Dragging changes the volume in memory on each tick, while the file waits for the release. Member
// pointers let one loop run the same drag for all three sliders.
TEST_F(OptionsWindowTest, EachSliderChangesItsVolumeAtOnceAndTheSettingsFileOnRelease) {
    struct Case {
        const char* name;
        QMSliderRef TOptionsWindow::*slider;
        int TGame::*volume;
        const char* key;
    };
    const Case cases[] = {
        {"music", &TOptionsWindow::MusicSlider, &TGame::MusicVolume, "MUSIC VOLUME="},
        {"sound", &TOptionsWindow::SoundSlider, &TGame::SoundVolume, "SOUND VOLUME="},
        {"speech", &TOptionsWindow::SpeechSlider, &TGame::SpeechVolume, "SPEECH VOLUME="},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The unary star binds tighter than .*, so the window is dereferenced first, then the
        // member is picked, and the outer star reaches the slider itself.
        const QMSlider& s = *(*OptionsWindow.*c.slider);
        EXPECT_EQ(s.Value, (*Game).*c.volume) << "the slider starts at the setting";
        const int y = static_cast<int>(s.y) + s.h / 2;
        // A quarter of the way along, then past the right end while still held.
        MoveTo(static_cast<int>(s.x) + s.w / 4, y);
        Push(plat::EventId::MouseDown, 1, static_cast<int>(s.x) + s.w / 4, y);
        Tick();
        // A quarter of the width on a scale of 0 to 100 gives 25.
        EXPECT_EQ((*Game).*c.volume, 25);
        EXPECT_EQ(Settings().find(std::string(c.key) + "25"), std::string::npos)
            << "not written while held";
        // Five pixels beyond the end the slider is still held, and the value stops at 100.
        MoveTo(static_cast<int>(s.x) + s.w + 5, y);
        Tick();
        EXPECT_EQ((*Game).*c.volume, 100);
        // The release lands outside the slider and must still end the drag and write the file.
        Push(plat::EventId::MouseUp, 1, static_cast<int>(s.x) + s.w + 5, y);
        Tick();
        EXPECT_EQ((*Game).*c.volume, 100);
        // The line end is part of the search, so the whole value has to match and not just its
        // first digits.
        EXPECT_NE(Settings().find(std::string(c.key) + "100\r\n"), std::string::npos) << Settings();
        // Back to 0 by the left end.
        MoveTo(static_cast<int>(s.x), y);
        Push(plat::EventId::MouseDown, 1, static_cast<int>(s.x), y);
        Tick();
        Push(plat::EventId::MouseUp, 1, static_cast<int>(s.x), y);
        Tick();
        EXPECT_EQ((*Game).*c.volume, 0);
        EXPECT_NE(Settings().find(std::string(c.key) + "0\r\n"), std::string::npos);
    }
    // None of the presses, including those outside a slider, may close the window.
    EXPECT_EQ(OptionsWindow->Active, 1);
}

TEST_F(OptionsWindowTest, ASliderHeldWhenTheWindowClosesKeepsItsValue) {
    Open();
    const QMSlider& s = *OptionsWindow->MusicSlider;
    const int x = static_cast<int>(s.x) + s.w / 2, y = static_cast<int>(s.y) + s.h / 2;
    MoveTo(x, y);
    Push(plat::EventId::MouseDown, 1, x, y);
    // Escape arrives in the same tick as the press, and no release is ever queued. The value 50,
    // from the middle of the slider, must reach the file all the same.
    Key(KEY_ESCAPE);
    Tick();
    EXPECT_EQ(OptionsWindow->Closing, 1);
    EXPECT_NE(Settings().find("MUSIC VOLUME=50\r\n"), std::string::npos);
}

// Each case receives the fixture as a parameter, so a button is looked up only when the window is
// open. All three ways must lead to the same result: closing starts and the file is written.
TEST_F(OptionsWindowTest, OkEnterAndEscapeCloseTheWindowAndWriteTheConfigStore) {
    struct Case {
        const char* name;
        std::function<void(OptionsWindowTest&)> close;
    };
    const Case cases[] = {
        {"OK", [](OptionsWindowTest& t) { t.ClickButton(OptionsWindow->Menu->FindButton(u"OK")); }},
        {"Enter", [](OptionsWindowTest& t) { t.Key(KEY_ENTER); }},
        {"Escape", [](OptionsWindowTest& t) { t.Key(KEY_ESCAPE); }},
    };
    int showTimer = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The title screen under the window reads Escape itself.
        const int escapeBefore = Game->IgnoreEscapeKey;
        Open();
        // The value changes between 0 and 1 from case to case, so a file left by the previous case
        // cannot pass for a new one.
        ShowTimer = showTimer;
        c.close(*this);
        Tick();
        EXPECT_EQ(OptionsWindow->Closing, 1);
        // The whole file is compared, so the order of the two entries and their line ends count as
        // well.
        EXPECT_EQ(Config(), "SHOWTIMER=" + std::to_string(showTimer) + "\r\nFIRSTRUN=1\r\n");
        // While fading out it stays open, and an Escape hit then is used up, so the
        // screen underneath (the title ends the game on Escape) never sees it.
        Key(KEY_ESCAPE);
        // The Escape queued above is handled in the first of these ticks, while the window is
        // still active.
        Tick(FadeTicks());
        EXPECT_EQ(OptionsWindow->Active, 0);
        // The window has already consumed the hit, so nothing is left for another reader of the
        // key.
        EXPECT_EQ(KeyHit(KEY_ESCAPE), 0);
        EXPECT_EQ(Game->GameFade->Active, 0) << "the framework's own Escape stayed off";
        EXPECT_EQ(Game->IgnoreEscapeKey, escapeBefore) << "and is as the screen had it";
        showTimer = 1 - showTimer;
    }
}

TEST_F(OptionsWindowTest, TheCreditsPageShowsTheCreditsPictureAndGoesBackByButtonOrEscape) {
    const auto credits = images->FindTImage(u"credits");
    ASSERT_TRUE(credits);
    struct Case {
        const char* name;
        std::function<void(OptionsWindowTest&)> back;
    };
    const Case cases[] = {
        {"Back",
         [](OptionsWindowTest& t) {
             t.ClickButton(OptionsWindow->CreditsMenu->FindButton(u"Back"));
         }},
        {"Escape", [](OptionsWindowTest& t) { t.Key(KEY_ESCAPE); }},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        graphics->drawn.clear();
        OptionsWindow->Draw();
        // On the main page the picture must be absent, and this also proves for the second case
        // that going back removed it.
        EXPECT_TRUE(graphics->Of(credits).empty());
        ClickButton(OptionsWindow->Menu->FindButton(u"Credits"));
        Tick();
        ASSERT_EQ(OptionsWindow->Page, TOptionsWindow::kCreditsPage);
        graphics->drawn.clear();
        OptionsWindow->Draw();
        EXPECT_EQ(graphics->Of(credits).size(), 1u);
        // The slider's picture is missing from the same frame, so the page replaces the controls
        // and does not lie over them.
        EXPECT_TRUE(graphics->Of(OptionsWindow->MusicSlider->image->image).empty());
        c.back(*this);
        Tick();
        EXPECT_EQ(OptionsWindow->Page, TOptionsWindow::kMainPage);
        EXPECT_EQ(OptionsWindow->Active, 1);
        // On this page Escape only goes back; the window must not begin to close.
        EXPECT_EQ(OptionsWindow->Closing, 0);
    }
}

TEST_F(OptionsWindowTest, TheFullScreenBoxSwitchesTheDisplayAndTheSettingsFile) {
    // Starts in a window, so the first click has to turn full screen on.
    Game->FullScreen = 0;
    Open();
    const TButtonRef box = OptionsWindow->Menu->FindButton(u"FullScreen");
    ASSERT_TRUE(box);
    // Reads the picture's name afresh at each call, since the box changes its picture with its
    // state.
    auto shown = [&] { return plat::ToUtf8(box->image->name); };
    const std::string off = shown();
    EXPECT_EQ(off, "CHECK");
    for (int expected : {1, 0}) {
        ClickButton(box);
        Tick();
        EXPECT_EQ(Game->FullScreen, expected);
        EXPECT_NE(Settings().find("FULL SCREEN=" + std::to_string(expected) + "\r\n"),
                  std::string::npos);
        // The comparison holds both ways: the picture equals the clear one exactly when full
        // screen is off.
        EXPECT_EQ(shown() == off, expected == 0) << "the box shows the state: " << shown();
        // The pointer leaves the box between clicks, so the next pass begins with a fresh
        // approach.
        MoveTo(0, 0);
        Tick();
    }
    // A forced window refuses full screen, and the box stays clear.
    Game->ForceWindowedMode = 1;
    ClickButton(box);
    Tick();
    EXPECT_EQ(Game->FullScreen, 0);
    EXPECT_EQ(shown(), off);
}

TEST_F(OptionsWindowTest, ShowingAgainStartsFromTheCurrentSettings) {
    Open();
    ClickButton(OptionsWindow->Menu->FindButton(u"Credits"));
    Tick();
    // The first Escape leaves the credits page and the second closes the window, each needing a
    // tick of its own.
    Key(KEY_ESCAPE);
    Tick();
    Key(KEY_ESCAPE);
    Tick(1 + FadeTicks());
    ASSERT_EQ(OptionsWindow->Active, 0);
    // The volumes change while the window is closed, so the sliders can show 33 and 7 only if Show
    // reads the settings again.
    Game->MusicSetVolume(33, 0);
    Game->SpeechSetVolume(7, 0);
    OptionsWindow->Show(0);
    EXPECT_EQ(OptionsWindow->Page, TOptionsWindow::kMainPage);
    EXPECT_FLOAT_EQ(OptionsWindow->Fade, 0.0f);
    EXPECT_EQ(OptionsWindow->MusicSlider->Value, 33);
    EXPECT_EQ(OptionsWindow->SpeechSlider->Value, 7);
    // Shown again while it fades out, it fades back in from where it was.
    Tick(FadeTicks());
    OptionsWindow->Close();
    // Three ticks into the fade the value is below 1 but the window is still active, which is the
    // state the next Show must handle.
    Tick(3);
    const float partly = OptionsWindow->Fade;
    ASSERT_LT(partly, 1.0f);
    OptionsWindow->Show(0);
    // Starting over at 0 here would make the window blink out; Show keeps the value and only turns
    // the direction round.
    EXPECT_FLOAT_EQ(OptionsWindow->Fade, partly);
    EXPECT_EQ(OptionsWindow->Closing, 0);
    Tick();
    EXPECT_GT(OptionsWindow->Fade, partly);
    // Showing it again must also keep the framework's own Escape handling off, since the window
    // reads that key.
    EXPECT_EQ(Game->IgnoreEscapeKey, 1);
    // Logic while closed does nothing.
    OptionsWindow->Close();
    Tick(1 + FadeTicks());
    const int volume = Game->MusicVolume;
    // Called directly and not through Tick, so only the window's own check on being closed can
    // stop it.
    OptionsWindow->Logic();
    EXPECT_EQ(OptionsWindow->Active, 0);
    EXPECT_EQ(Game->MusicVolume, volume);
}

}  // namespace
