// A start of the game on a real display (Mesa on a private Xvfb) whose last player's
// file cannot be read: the title says which file it is, the player plays on, and the
// normal exit, which saves the unsaved play, tells that it is not saved and leaves the
// file exactly as it was.
//
// Only an ordinary user can be refused a read: run as root, the test gives up root's
// power to read past a file's mode in a child process; where that cannot be done it is
// skipped.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "../startup/startup_fixture.h"
#include "campaign/save_data.h"
#include "framework/logic_clock.h"
#include "platform/io/filesystem.h"
#include "platform/system/fake_clock.h"
#include "platform/system/recording_system.h"
#include "studio/profile.h"
#include "tests/platform_gl/xvfb.h"
#include "tests/support/ordinary_user.h"

namespace starttest {
namespace {

const auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new bwdtest::XvfbEnvironment);

std::string Le32(int32_t v) {
    const uint32_t u = uint32_t(v);
    return {char(u & 0xFF), char((u >> 8) & 0xFF), char((u >> 16) & 0xFF), char(u >> 24)};
}

// A player file of the player "Ana", who has unlocked expert and free mode.
std::string AnasPlayerFile() {
    std::string bytes = Le32(1) + "1.10\r\n" + Le32(1) + Le32(1) + Le32(0);
    while (bytes.size() < 202) bytes += Le32(0);
    return bytes + Le32(2);
}

TEST(UnreadablePlayerFile, AStartTellsWhichFileItIsAndLeavesItUntouched) {
    StartupFolders folders;
    const fs::path user = folders.PerUser();
    const fs::path profiles = user / "profiles";
    fs::create_directories(profiles);
    const fs::path player = profiles / "Ana.dat";
    std::ofstream(player, std::ios::binary) << AnasPlayerFile();
    // The last run ended cleanly with Ana as its player.
    const std::string settings =
        fs::path(plat::ToUtf8(plat::ExecutablePath())).stem().string() + ".ini";
    std::ofstream(user / settings, std::ios::binary) << "FULL SCREEN=0\r\nPROFILE NAME=Ana\r\n";
    std::ofstream(user / "goodexit.dat").flush();

    const bool ran = bwdtest::AsOrdinaryUser([&] {
        ASSERT_EQ(::chmod(player.c_str(), 0), 0);
        struct stat before {};
        ASSERT_EQ(::stat(player.c_str(), &before), 0);
        ASSERT_EQ(::access(player.c_str(), R_OK), -1) << "the file must be unreadable";

        FreshProcessState();
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        plat::InstallPlatform(plat::Backend::Real);
        plat::Platform().system = plat::CreateSystemServices(plat::Backend::Null);
        plat::Platform().dataPrefix = kShare.string() + "/";
        plat::FakeClock& clock = plat::InstallFakeClock(1000);
        CreateGlobals();
        GameInits();
        Game->FixedRateLogic->Init();
        for (int i = 0; i < 200 && Game->CurrentTScreen != TitleScreen; ++i) {
            clock.Advance(5);
            Game->MainLogicLoop();
            Game->ScreenDraw();
        }
        ASSERT_EQ(Game->CurrentTScreen, TitleScreen);
        ASSERT_TRUE(plat::GraphicsOpen()) << "a real window on the display";
        for (int i = 0; i < 60; ++i) {
            clock.Advance(5);
            Game->MainLogicLoop();
            Game->ScreenDraw();
        }

        // The title took Ana up, and said which file it cannot read.
        ASSERT_TRUE(currentProfile);
        EXPECT_EQ(currentProfile->Name, u"Ana");
        std::vector<String> shown;
        for (const auto& m : plat::RecordedSystem()->Messages()) shown.push_back(m.text);
        const String path = Game->ProfilePath + u"Ana.dat";
        EXPECT_EQ(shown.size(), 1u);
        if (!shown.empty()) {
            EXPECT_NE(shown[0].find(u"\n" + path), String::npos) << plat::ToUtf8(shown[0]);
        }

        // Play happened; the normal exit saves it, and nothing reaches the file, but the
        // player is told that the play is not saved, and why.
        currentProfile->savedata->hasUnsavedGameplay = 1;
        Shutdown(1);
        const auto& messages = plat::RecordedSystem()->Messages();
        EXPECT_EQ(messages.size(), 2u);
        if (messages.size() == 2) {
            EXPECT_NE(messages[1].text.find(u"\n" + path), String::npos)
                << plat::ToUtf8(messages[1].text);
            EXPECT_NE(messages[1].text, messages[0].text);
        }
        ForgetRun();
        currentProfile.reset();
        plat::ShutdownPlatform();

        struct stat after {};
        ASSERT_EQ(::stat(player.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "not replaced";
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mode & 07777, 0u);
        ::chmod(player.c_str(), 0600);
        EXPECT_EQ(ReadFile(player), AnasPlayerFile()) << "the unlock flags are kept";
        size_t beside = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(profiles)) ++beside;
        EXPECT_EQ(beside, 1u + 3u) << "the player file and the three high-score tables";
    });
    if (!ran) {
        GTEST_SKIP() << "running as root without a way to give up reading past a file's "
                        "mode: no file can be made unreadable";
    }
}

}  // namespace
}  // namespace starttest
