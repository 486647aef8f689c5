// The start-up sequence, its loading frame and the shutdown, headless on the null back
// ends over the generated data folder, in a private per-user folder.
#include <gtest/gtest.h>

#include <string>

#include "framework/fade.h"
#include "framework/image_bank.h"
#include "framework/input_layer.h"
#include "framework/sound_bank.h"
#include "platform/system/recording_system.h"
#include "startup_fixture.h"
#include "studio/game_text.h"
#include "studio/profile.h"
#include "studio/studio_funcs.h"

namespace starttest {
namespace {

// The path a "file://" address names: the %XX escapes decoded.
fs::path PathOfFileUrl(const std::string& url) {
    std::string path;
    for (size_t i = std::string("file://").size(); i < url.size(); ++i) {
        if (url[i] == '%' && i + 2 < url.size()) {
            path += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += url[i];
        }
    }
    return path;
}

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
    // The getting-started page is the game's own file in the data folder, query kept.
    ASSERT_EQ(System().Urls().size(), 1u);
    const std::string url = plat::ToUtf8(System().Urls()[0]);
    ASSERT_TRUE(url.starts_with("file:///")) << url;
    ASSERT_TRUE(url.ends_with(".html?id=QB")) << url;
    const fs::path page = PathOfFileUrl(url.substr(0, url.find('?')));
    EXPECT_TRUE(fs::is_regular_file(page)) << page;
    EXPECT_EQ(page.parent_path(), fs::path(kShare) / "data" / "pages");
    EXPECT_NE(ReadFile(page).find("<html"), std::string::npos);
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
