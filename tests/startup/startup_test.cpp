// The start-up sequence, its loading frame and the shutdown, headless on the null back
// ends over the generated data folder, in a private per-user folder.
#include <gtest/gtest.h>

#include <string>

#include "framework/fade.h"
#include "framework/image_bank.h"
#include "framework/input_layer.h"
#include "framework/sound_bank.h"
#include "platform/core/string_util.h"
#include "platform/system/recording_system.h"
#include "resources/picture_catalogue_data.h"
#include "startup_fixture.h"
#include "studio/game_text.h"
#include "studio/profile.h"
#include "studio/studio_funcs.h"

namespace starttest {
namespace {

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { FreshProcessState(); }
    void TearDown() override {
        ForgetRun();
        plat::ShutdownPlatform();
    }
    void Install(const fs::path& prefix = kShare) {
        plat::InstallPlatform(plat::Backend::Null);
        plat::Platform().dataPrefix = prefix.string() + "/";
    }
    // A new process's start-up, up to the loading screen.
    void Start(const fs::path& prefix = kShare) {
        Install(prefix);
        CreateGlobals();
        GameInits();
    }
    // What the end of the process leaves behind, then a fresh process state.
    void EndProcess() {
        ForgetRun();
        plat::ShutdownPlatform();
        FreshProcessState();
    }
    static plat::RecordingSystemServices& System() {
        return dynamic_cast<plat::RecordingSystemServices&>(*plat::Platform().system);
    }
    StartupFolders folders;
};

TEST_F(StartupTest, AFirstStartReachesTheTitleScreenAndTheFirstExitStoresTheConfig) {
    Start();
    EXPECT_EQ(Game->CurrentTScreen, LoadScreen);
    EXPECT_EQ(ReadFile(folders.PerUser() / "config.ini"), "SHOWTIMER=1\r\nFIRSTRUN=1\r\n");
    for (const char* table : {"relaxed", "normal", "expert"}) {
        EXPECT_TRUE(fs::is_regular_file(plat::ToUtf8(Game->ProfilePath) + table + ".hsdat"))
            << table;
    }
    EXPECT_EQ(HighscoreListNormal->Count(), 10);
    EXPECT_EQ(imdb->currNumImages, 15);

    // The loading frame: every sound and picture, then the title screen without a fade.
    LoadScreen->Draw();
    EXPECT_EQ(Game->CurrentTScreen, TitleScreen);
    EXPECT_EQ(LoadingScreen->LoadingBar->CurrentStep, 46);
    EXPECT_EQ(LoadingScreen->Finished, 1);
    EXPECT_EQ(Game->GameFade->Active, 0);
    EXPECT_EQ(sounds->Count(), 60u);
    EXPECT_TRUE(sounds->Find(u"ButtonClick"));
    EXPECT_TRUE(images->FindTImage(u"credits"));
    EXPECT_TRUE(images->FindTImage(u"particle1"));
    EXPECT_EQ(imdb->currNumImages, 15 + 661);
    EXPECT_EQ(imgs->FilledCount(), 266);
    // The title screen's Load released nothing of its own four pictures.
    EXPECT_TRUE(imgs->TitleScreen->image);

    Shutdown(1);
    EXPECT_EQ(ReadFile(folders.PerUser() / "config.ini"), "SHOWTIMER=1\r\nFIRSTRUN=0\r\n");
    EXPECT_TRUE(fs::exists(folders.PerUser() / "goodexit.dat"));
    ASSERT_EQ(System().Urls().size(), 1u);
    EXPECT_NE(System().Urls()[0].find(u"getstarted.php?id="), String::npos);
    Shutdown(1);  // runs once
    EXPECT_EQ(System().Urls().size(), 1u);
}

TEST_F(StartupTest, TheNextStartReadsTheStoreAndOpensNoPage) {
    Start();
    Shutdown(1);
    EndProcess();
    Start();
    EXPECT_EQ(FirstRun, 0);
    Shutdown(1);
    EXPECT_TRUE(System().Urls().empty());
    EXPECT_EQ(ReadFile(folders.PerUser() / "config.ini"), "SHOWTIMER=1\r\nFIRSTRUN=0\r\n");
}

TEST_F(StartupTest, AMissingMainArchiveEndsTheProgramWithItsMessageAndTheErrorLog) {
    const char16_t* message =
        u"Error: Did not find 'data/resources/data.pak' file. Please re-install the game.";
    for (bool asFolder : {false, true}) {
        SCOPED_TRACE(asFolder ? "a folder named data.pak" : "no data.pak");
        StartupFolders own;
        FreshProcessState();
        const fs::path prefix = own.PrefixWithout({"data.pak"});
        if (asFolder) fs::create_directories(prefix / "data" / "resources" / "data.pak");
        Install(prefix);
        const int code = RunProgram(GameProgramHooks());
        EXPECT_NE(code, 0);
        bool shown = false;
        for (const auto& m : System().Messages()) shown = shown || m.text == message;
        EXPECT_TRUE(shown);
        const std::string log = ReadFile(own.PerUser() / "ErrorLog.txt");
        EXPECT_NE(log.find(plat::ToUtf8(message)), std::string::npos) << log;
        // The store was never named, so nothing was written for it; the marker was.
        EXPECT_FALSE(fs::exists(own.PerUser() / "config.ini"));
        EXPECT_TRUE(fs::exists(own.PerUser() / "goodexit.dat"));
        EXPECT_FALSE(fs::exists(fs::current_path() / ".ini"));
        ForgetRun();
        plat::ShutdownPlatform();
    }
}

TEST_F(StartupTest, MissingResourcesTheStartUpNeedsAreFatalWithClearMessages) {
    struct Case {
        const char* file;
        const char16_t* message;  // the start of the fatal message
    };
    for (const Case& c : {Case{"effects.eff", u"Error loading particle effects "},
                          Case{"font20.bin", u"Error loading bitmap "}}) {
        SCOPED_TRACE(c.file);
        StartupFolders own;
        try {
            Start(own.PrefixWithout({c.file}));
            ADD_FAILURE() << "no error";
        } catch (const plat::RuntimeError& error) {
            EXPECT_EQ(error.ToString().rfind(c.message, 0), 0u) << plat::ToUtf8(error.ToString());
        }
        EndProcess();
    }
}

// The pictures are decoded ahead on several threads; still the fatal message names
// the first bad picture in load order, not the first one a worker happened to finish.
TEST_F(StartupTest, TheFirstBadPictureInLoadOrderIsTheOneReported) {
    std::vector<std::string> stills;
    for (const auto& e : res::kPictureCatalogue) {
        if (e.kind == res::PictureKind::LoadNow && e.name.find('.') == std::string_view::npos) {
            stills.push_back(plat::ToUtf8(plat::Lower(plat::FromUtf8(std::string(e.name)))) +
                             ".png");
        }
    }
    ASSERT_GT(stills.size(), 40u);
    const std::string damaged = stills[30], missing = stills.back(), early = stills[2];
    StartupFolders own;
    const fs::path prefix = own.PrefixWithout({});
    // The picture folder as links, less the missing picture, with the damaged one cut
    // short; a picture far earlier in the order stays sound.
    fs::remove(prefix / "data" / "graphics");
    fs::create_directories(prefix / "data" / "graphics");
    for (const auto& entry : fs::directory_iterator(kShare / "data" / "graphics")) {
        const std::string name = entry.path().filename().string();
        if (name == missing) continue;
        if (name == damaged) {
            fs::copy_file(entry.path(), prefix / "data" / "graphics" / name);
            fs::resize_file(prefix / "data" / "graphics" / name, 60);
            continue;
        }
        fs::create_symlink(entry.path(), prefix / "data" / "graphics" / name);
    }
    ASSERT_TRUE(fs::exists(prefix / "data" / "graphics" / early));
    try {
        Start(prefix);
        LoadScreen->Draw();
        ADD_FAILURE() << "no error";
    } catch (const plat::RuntimeError& error) {
        const std::string text = plat::ToUtf8(plat::Lower(error.ToString()));
        EXPECT_EQ(text.rfind("error loading bitmap ", 0), 0u) << text;
        EXPECT_NE(text.find(damaged), std::string::npos) << text;
    }
    EndProcess();
}

TEST_F(StartupTest, EveryShutdownStepRunsWhenTheProfileSaveFails) {
    Start();
    int saves = 0;
    currentProfile = QMProfile::Create(u"Ana");
    currentProfile->SaveFunction = [&]() -> int {
        ++saves;
        throw plat::RuntimeError(u"disk full");
    };
    bool unsaved = false;
    HasUnsavedGameplay = [&] { return unsaved; };
    // No unsaved play, or after a fatal error: nothing is saved.
    Shutdown(0);
    EXPECT_EQ(saves, 0);
    EndProcess();
    Start();
    unsaved = true;
    Shutdown(1);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(fs::exists(folders.PerUser() / "goodexit.dat"));
    EXPECT_EQ(ReadFile(folders.PerUser() / "config.ini"), "SHOWTIMER=1\r\nFIRSTRUN=0\r\n");
    EXPECT_NE(ReadFile(folders.PerUser() / "ErrorLog.txt").find("disk full"), std::string::npos);
    currentProfile.reset();
    HasUnsavedGameplay = nullptr;
}

TEST_F(StartupTest, TheTextReloadKeyNeedsLeftControlAndLeftShift) {
    Start();
    const auto before = GameText;
    ResetInputTables();
    Keys[116] = 1;
    DebugStuff();
    EXPECT_EQ(GameText, before);
    EXPECT_EQ(Keys[116], 1);  // F5 alone stays for the game
    KeyStates[162] = 1;
    KeyStates[161] = 1;  // right shift does not count
    DebugStuff();
    EXPECT_EQ(GameText, before);
    KeyStates[160] = 1;
    DebugStuff();
    EXPECT_NE(GameText, before);
    EXPECT_EQ(Keys[116], 0);
    ResetInputTables();
    Shutdown(1);
}

TEST_F(StartupTest, AWebPageOpenedFromFullScreenEndsTheGameThroughItsShutdown) {
    Start();
    LoadScreen->Draw();
    Game->FullScreen = 1;
    EXPECT_THROW(zqOpenURL(u"https://example.org/help"), ProgramEnd);
    ASSERT_FALSE(System().Urls().empty());
    EXPECT_EQ(System().Urls()[0], u"https://example.org/help");
    // The normal shutdown ran: the good-exit marker and the config store are written.
    EXPECT_TRUE(fs::exists(folders.PerUser() / "goodexit.dat"));
    EXPECT_EQ(ReadFile(folders.PerUser() / "config.ini"), "SHOWTIMER=1\r\nFIRSTRUN=0\r\n");
}

}  // namespace
}  // namespace starttest
