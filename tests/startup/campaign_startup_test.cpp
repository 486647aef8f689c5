// What the start-up reads for the campaign from the shipped archive: the campaign list,
// the tutorial script and the level messages, with the texts they look up.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "campaign/screen_list.h"
#include "dize/game_progress.h"
#include "framework/bitmap_font.h"
#include "platform/core/string_util.h"
#include "startup_fixture.h"
#include "studio/game_text.h"

namespace starttest {
namespace {

// Runs the game's start-up on the null platform and checks the campaign data it leaves in the
// globals. SetUp installs the platform and its data prefix first, then creates the globals, then
// lets GameInits fill them; the tests read gameplay, Tutorial, LevelMessages and the text tables
// from there. One test goes further and steps the screen list onto its last entry. TearDown
// forgets the run while the platform is still up, so nothing of one test is carried into the next.
class CampaignStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        FirstRun = 1;
        ShowTimer = 1;
        ccGraphicalErrors = 1;
        plat::InstallPlatform(plat::Backend::Null);
        plat::Platform().dataPrefix = kShare.string() + "/";
        CreateGlobals();
        // Holding the first shell also keeps its address from being used again, so the later
        // comparison with gameplay cannot match by chance.
        first = gameplay;
        GameInits();
    }
    void TearDown() override {
        ForgetRun();
        plat::ShutdownPlatform();
    }
    StartupFolders folders;
    std::shared_ptr<TGamePlay> first;
};

TEST_F(CampaignStartupTest, TheCampaignHasEightChaptersOfFiveLevels) {
    ASSERT_TRUE(gameplay);
    EXPECT_NE(gameplay, first);  // a fresh shell replaced the program body's
    const TScreenList& list = *gameplay->ScreenList;
    ASSERT_TRUE(list.List);
    std::map<int, int> perType;
    std::string levels;
    for (const auto& e : *list.List) {
        // A type met for the first time starts at zero, so a type missing from the list fails its
        // count below instead of throwing.
        ++perType[e->ScreenType];
        if (e->ScreenType == TCurrentScreen::SCREENTYPE_LEVEL)
            levels += plat::ToUtf8(e->ScreenValue) + " ";
    }
    EXPECT_EQ(perType[TCurrentScreen::SCREENTYPE_VERSION], 1);
    EXPECT_EQ(perType[TCurrentScreen::SCREENTYPE_LEVEL], 40);
    EXPECT_EQ(perType[TCurrentScreen::SCREENTYPE_MAP], 8);
    EXPECT_EQ(perType[TCurrentScreen::SCREENTYPE_BONUS], 7);
    EXPECT_EQ(perType[TCurrentScreen::SCREENTYPE_COMIC], 9);
    EXPECT_EQ(perType[TCurrentScreen::SCREENTYPE_END], 1);
    // Each level value is followed by a space: "001 " and "002 " make the eight characters
    // compared.
    EXPECT_EQ(levels.substr(0, 8), "001 002 ");
    EXPECT_EQ(list.List->Last()->ScreenType, TCurrentScreen::SCREENTYPE_END);
    // Every chapter map has its picture once the loading frame has registered them.
    LoadScreen->Draw();
    for (const auto& e : *list.List) {
        const std::string v = plat::ToUtf8(e->ScreenValue);
        if (e->ScreenType == TCurrentScreen::SCREENTYPE_MAP) {
            EXPECT_TRUE(imdb->FindImage(plat::FromUtf8("map" + v))) << v;
        }
    }
}

TEST_F(CampaignStartupTest, TheTutorialHasFortyThreeStepsWithTheirTexts) {
    ASSERT_TRUE(Tutorial && Tutorial->Messages);
    EXPECT_EQ(Tutorial->Messages->Count(), 43u);
    int step = 0;
    for (const auto& e : *Tutorial->Messages) {
        ++step;
        // This must stop the test when it fails, as the next line reads through Bubble.
        ASSERT_TRUE(e->Bubble) << step;
        EXPECT_FALSE(e->Bubble->Text.empty()) << step;
        EXPECT_GE(e->X, 0.0f);
        EXPECT_LT(e->X, 1024.0f);
        EXPECT_GE(e->Y, 0.0f);
        EXPECT_LT(e->Y, 768.0f);
    }
}

TEST_F(CampaignStartupTest, EveryStartMessageHasItsTip) {
    ASSERT_TRUE(LevelMessages);
    for (int c = 1; c <= 8; ++c) {
        for (int l = 1; l <= 5; ++l) {
            // The table counts from 0 and the text keys from 1: chapter 6, level 4 reads [5][3]
            // and looks up "Startup #64".
            if (!LevelMessages->HasLevelStartMessage[c - 1][l - 1]) continue;
            const String key = u"Startup #" + plat::IntToString(c) + plat::IntToString(l);
            const String text = TipsText->FindString(key);
            EXPECT_FALSE(text.empty()) << plat::ToUtf8(key);
            // A header on the banner and at most two body lines on the large message
            // window's paper, measured in the fonts the window draws them with.
            const std::vector<String> lines = plat::Split(text, u"\n");
            EXPECT_LE(lines.size(), 3u) << plat::ToUtf8(key);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                String line = lines[i];
                // Splitting at the line feed leaves the carriage return of a CRLF text on the
                // line, where it would be measured as one more character.
                if (!line.empty() && line.back() == u'\r') line.pop_back();
                const double width =
                    i == 0 ? BitMapFont25b->StringWidth(line) : BitMapFont20->StringWidth(line);
                EXPECT_LE(width, i == 0 ? 360.0 : 440.0)
                    << plat::ToUtf8(key) << ": " << plat::ToUtf8(line);
            }
        }
    }
    EXPECT_FALSE(TipsText->FindString(u"Startup Freemode").empty());
    for (int m = 1; m <= 5; ++m)
        EXPECT_FALSE(GameText->FindString(u"Month " + plat::IntToString(m)).empty()) << m;
}

TEST_F(CampaignStartupTest, TheCampaignsEndGoesBackToTheTitleScreen) {
    auto progress = TGameProgress::New();
    TGameProgress::Current = [&] { return progress.get(); };
    TScreenList& list = *gameplay->ScreenList;
    progress->ScreenListIndex = static_cast<int>(list.List->Count()) - 1;
    list.SetNextScreen(progress->ScreenListIndex);
    EXPECT_EQ(Game->DestinationTScreen, TitleScreen);
    // The end entry also moves the progress index, from the last entry back to 6.
    EXPECT_EQ(progress->ScreenListIndex, 6);
    // The lambda refers to the local progress, so it must be taken out before that object goes.
    TGameProgress::Current = nullptr;
}

}  // namespace
}  // namespace starttest
