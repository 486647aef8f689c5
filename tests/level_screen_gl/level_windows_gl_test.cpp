// The four level windows in the real program, opened the way their callers open them
// (through the play shell's window interface) over a running level, against golden
// pictures of our own content: the start window in normal and relaxed mode, the failed
// window, the list of nine customers, the complete window's stamp and its counted rows.
#include <gtest/gtest.h>

#include "campaign/customer.h"
#include "campaign/level_data.h"
#include "campaign/level_progress.h"
#include "campaign/running_game.h"
#include "campaign/screen_list.h"
#include "dize/play_shell.h"
#include "framework/bitmap_font.h"
#include "framework/string_helpers.h"
#include "level_on_screen.h"
#include "platform/system/random.h"
#include "studio/picture_slots.h"

namespace starttest {
namespace {

// The display is the one level_screen_gl_test.cpp starts for this program.
using W = TPlayShell::Window;

class WindowsOnScreen : public LevelOnScreen {
protected:
    TSaveGame& Running() { return *currentProfile->savedata->savegame; }
};

TEST_F(WindowsOnScreen, StartFailedAndCustomerListWindows) {
    ToTitle();
    EnterLevel(1);
    SetLevel(7);
    const fs::path gameFile = fs::path(plat::ToUtf8(Game->ProfilePath)) / "Ada_n.sav";
    fs::remove(gameFile);

    TPlayShell::WindowOf(W::RoundStart)->Show();
    EXPECT_TRUE(fs::exists(gameFile)) << "opening the start window saves the game";
    Ticks(400);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "level_start_normal"), "");
    Key(13);
    Ticks(10);
    EXPECT_EQ(gameplay->farmplay->dizeState, 0);

    currentProfile->savedata->gameType = 0;
    TPlayShell::WindowOf(W::RoundStart)->Show();
    Ticks(400);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "level_start_relaxed"), "");
    Key(27);
    Ticks(10);
    currentProfile->savedata->gameType = 1;

    SetLevel(9);
    TPlayShell::WindowOf(W::CustomerList)->Show();
    Ticks(400);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "customer_list_9"), "");
    Key(13);
    Ticks(10);
    EXPECT_EQ(gameplay->farmplay->dizeState, 0);

    const int index = Running().GameProgress->ScreenListIndex;
    TPlayShell::WindowOf(W::RoundFailed)->Show();
    Ticks(400);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "level_failed"), "");
    Key(13);
    Frames(3);
    EXPECT_EQ(Game->DestinationTScreen, GameScreen);
    Ticks(300);
    ASSERT_EQ(Game->CurrentTScreen, GameScreen);
    EXPECT_EQ(Running().GameProgress->ScreenListIndex, index) << "the same level again";
}

// The campaign's last level as its normal and expert files stand: the start window shows
// each limit in minutes and seconds, at most 12:00 (a limit of 100 minutes or more would
// lose its first digit on the clock).
TEST_F(WindowsOnScreen, TheLastLevelsStartWindowsShowTheirShippedLimits) {
    ToTitle();
    EnterLevel(1);
    // The campaign at 8.5's entry, so the window's title is the last level's.
    TScreenList& list = *gameplay->ScreenList;
    const TCurrentScreenRef before = list.CurrentScreen;
    for (const auto& entry : *list.List)
        if (entry->ScreenType == TCurrentScreen::SCREENTYPE_LEVEL && entry->ScreenValue == u"040")
            list.CurrentScreen = entry;
    for (const auto& [mode, golden] :
         {std::pair(1, "level_start_normal_8_5"), std::pair(2, "level_start_expert_8_5")}) {
        currentProfile->savedata->gameType = mode;
        auto data = std::make_shared<TLevelData>();
        data->Clear();
        data->LoadLevelData(u"040", 0);
        ASSERT_LE(data->TimeLimit, 720) << golden;
        auto progress = std::make_shared<TLevelProgress>();
        for (const auto& customer : *data->CustomerList) progress->CustomerLeft->AddLast(customer);
        Running().LevelData = data;
        Running().LevelProgress = progress;
        TPlayShell::WindowOf(W::RoundStart)->Show();
        Ticks(400);
        EXPECT_EQ(bwdtest::MatchGolden(Shot(), golden), "");
        Key(13);
        Ticks(10);
    }
    currentProfile->savedata->gameType = 1;
    list.CurrentScreen = before;
}

TEST_F(WindowsOnScreen, TheCompleteWindowsStampAndItsCountedRows) {
    ToTitle();
    EnterLevel(1);
    SetLevel(3);
    const int index = Running().GameProgress->ScreenListIndex;
    plat::SeedRnd(3);
    TPlayShell::WindowOf(W::RoundEnd)->Show();
    gameplay->RoundEndWindow->ParticleManager->Seed(5);
    Ticks(300);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "level_complete_stamp", 12), "");
    // Stamp, fall and the count-up of $1,500 twice, then the stars die down.
    for (int i = 0; i < 400 && gameplay->RoundEndWindow->FieldCounter < 3; ++i) Ticks(10);
    ASSERT_EQ(gameplay->RoundEndWindow->FieldCounter, 3);
    Ticks(1500);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "level_complete"), "");

    // Whichever remark the window picks, it stands left of the portrait and above the first
    // rule: each line (the first and the last with their quotation marks) measured in the
    // window's font, from x 325 and 114 px above the window's middle, 25 px a line.
    const TGameImageRef portrait = imgs->character1h->image, rule = imgs->bonusLine->image;
    ASSERT_TRUE(portrait && rule);
    const double portraitLeft = 655 - portrait->w / 2.0, portraitTop = 384 - 74 - portrait->h / 2.0;
    const double ruleTop = 384 - 17 - rule->h / 2.0;
    EXPECT_LE(portraitTop + portrait->h, ruleTop);
    for (int n = 1; n <= 5; ++n) {
        const String key = u"Round Finished Message Contents " + plat::FromUtf8(std::to_string(n));
        const StringArray lines = ccSplitStringIntoLines(u"\"" + GameString(key) + u"\"");
        ASSERT_GT(lines.size(), 0u) << n;
        for (const String& line : lines) {
            EXPECT_LE(325 + BitMapFont20->StringWidth(line), portraitLeft - 6)
                << n << ": '" << plat::ToUtf8(line) << "' runs into the portrait";
        }
        const double lastLineBottom = 384 - 114 + 25.0 * static_cast<double>(lines.size() - 1) +
                                      BitMapFont20->StringHeight(u"Ag");
        EXPECT_LE(lastLineBottom, ruleTop) << n << ": the remark reaches the rule";
    }
    Key(13);
    Frames(3);
    EXPECT_EQ(Running().GameProgress->ScreenListIndex, index + 1);
    // The campaign's next entry after 1.1 is 1.2, on the same level screen.
    EXPECT_EQ(Game->DestinationTScreen, GameScreen);
}

}  // namespace
}  // namespace starttest
