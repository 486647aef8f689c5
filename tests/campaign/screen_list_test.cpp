/*
 * Checks how a campaign list is read from text, validated and stepped through. The reading tests
 * feed text to a TScreenList and compare its entries as short strings, where the first entry is
 * the version line itself, so the first playable entry has index 1. The stepping tests call
 * SetNextScreen and then look at the shared state it changes: the progress index, the game's
 * destination screen, its fade and its music counter. The front end is replaced by hooks that
 * record their calls, so what the list asked for can be compared as text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign_fixture.h"
#include "platform/core/errors.h"
#include "platform/system/recording_system.h"

namespace {

using camptest::StreamOf;

// The entries of a list as "type:value".
std::vector<std::string> Entries(const TScreenList& list) {
    std::vector<std::string> out;
    // A list that was never read, or was cleared, has no List at all. It gives the same empty
    // result as a list with no entries, so a test that must tell the two apart has to look at List
    // itself.
    if (!list.List) return out;
    for (const auto& e : *list.List)
        out.push_back(std::to_string(e->ScreenType) + ":" + plat::ToUtf8(e->ScreenValue));
    return out;
}

// Uses a list of its own and needs no campaign fixture. The entries are copied out as strings
// before the list goes out of scope.
std::vector<std::string> Read(const std::string& file) {
    TScreenList list;
    list.ReadList(*StreamOf(file));
    return Entries(list);
}

// Fixture for the tests that step through a list. The hooks in TScreenList::Screens are static and
// capture this fixture, so SetUp installs them anew for each test, and a test may replace them
// without affecting the next one that uses the fixture.
class ScreenListTest : public camptest::CampaignTest {
protected:
    // A screen per entry type, and what the list asked of it.
    void SetUp() override {
        CampaignTest::SetUp();
        for (auto& s : screens) s = std::make_shared<TScreen>();
        TScreenList::Screens.screen = [this](int type) { return screens[type]; };
        // Kept as "type number money", so one string comparison covers the three arguments and the
        // vector's order shows the order of the calls.
        TScreenList::Screens.init = [this](int type, int number, int money) {
            inits.push_back(std::to_string(type) + " " + std::to_string(number) + " " +
                            std::to_string(money));
        };
        TScreenList::Screens.resetMapCounters = [this] { ++mapResets; };
        TScreenList::Screens.resetGameCounters = [this] { ++gameResets; };
    }
    // Reads into the one list that gameplay owns and returns that same object. A second call in a
    // test replaces the entries seen through the earlier reference too.
    TScreenList& List(const std::string& file) {
        gameplay->ScreenList->ReadList(*StreamOf(file));
        return *gameplay->ScreenList;
    }
    // Indexed directly by entry type, with no bounds check. The highest type used here is 6, the
    // end entry, hence seven slots.
    std::shared_ptr<TScreen> screens[7];
    std::vector<std::string> inits;
    int mapResets = 0;
    int gameResets = 0;
};

TEST(ScreenListFile, LinesAndTheEntriesTheyGive) {
    // The number before the colon is the entry type: 5 version, 1 level, 2 comic, 3 map, 4 bonus,
    // 6 end. "LEVEL=" gives no entry, while "LEVEL==b" gives one with an empty value, because its
    // second part exists but is empty. The case with a NUL passes a length of 18, since a plain
    // literal would stop at the NUL; that count leaves out the final LF, so it also covers a last
    // line without an ending.
    const struct {
        std::string file;
        std::vector<std::string> entries;
    } cases[] = {
        {"V1\nLEVEL=1\ncomic=2\nEND\n", {"5:V1", "1:1", "2:2", "6:"}},
        {"V1\r\nMap=3\r\nBONUS=4\r\nlevel=001", {"5:V1", "3:3", "4:4", "1:001"}},
        // Ignored lines: a blank before the key or the "=", nothing after the "=", the end
        // word with a value, unknown keys, empty lines.
        {"V1\n LEVEL=1\nLEVEL =1\nLEVEL=\nEND=1\nFOO=3\n\nEND\n", {"5:V1", "6:"}},
        // Every "=" splits; only the second part is the value, and it keeps its blanks.
        {"V1\nLEVEL=a=b\nLEVEL==b\nCOMIC= 7 \n", {"5:V1", "1:a", "1:", "2: 7 "}},
        // A NUL byte ends a line like LF.
        {std::string("V1\nLEVEL=1\0COMIC=2\n", 18), {"5:V1", "1:1", "2:2"}},
        // The version line must be exactly V1.
        {"v1\nLEVEL=1\n", {}},
        {"V1 \nLEVEL=1\n", {}},
        {"\xEF\xBB\xBFV1\nLEVEL=1\n", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Read(c.file), c.entries) << c.file;
}

TEST(ScreenListFile, AWrongVersionLeavesAnEmptyListAndItsFirstLine) {
    TScreenList list;
    list.ReadList(*StreamOf("v1\nLEVEL=1\n"));
    ASSERT_TRUE(list.List);
    EXPECT_EQ(list.List->Count(), 0u);
    EXPECT_EQ(list.ListVersion, u"v1");
    list.SetNextScreen(0);
    EXPECT_FALSE(list.CurrentScreen);
}

TEST_F(ScreenListTest, LoadListReadsMainIniFromTheArchiveManager) {
    OpenArchive({{"main.ini", "V1\nLEVEL=001\nEND\n"}});
    EXPECT_EQ(gameplay->ScreenList->LoadList(), 1);
    EXPECT_EQ(Entries(*gameplay->ScreenList), (std::vector<std::string>{"5:V1", "1:001", "6:"}));
    // A second read starts afresh.
    gameplay->ScreenList->LoadList();
    // Three entries and not six: reading replaces the old entries instead of adding to them.
    EXPECT_EQ(gameplay->ScreenList->List->Count(), 3u);
}

TEST_F(ScreenListTest, AMissingListIsFatalNamingWhereTheArchivesAre) {
    // The list is never looked for among the level files.
    OpenArchive({{"tutorial.dat", ""}});
    try {
        gameplay->ScreenList->LoadList();
        // Reached only when LoadList returns normally, so a missing exception fails the test
        // instead of passing unnoticed.
        FAIL() << "no error";
    } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.ToString(), u"Could not read file '" + ResourcesPath + u"main.ini'");
    }
}

TEST_F(ScreenListTest, TheVersionEntryIsSteppedOverToTheFirstEntry) {
    TScreenList& list = List("V1\nLEVEL=001\nLEVEL=002\n");
    // Index 0 is the version entry, so the list moves on to 1 and stores that in progress. The
    // version entry must not show up as the previous screen either.
    list.SetNextScreen(0);
    EXPECT_EQ(progress->ScreenListIndex, 1);
    ASSERT_TRUE(list.CurrentScreen);
    EXPECT_EQ(list.CurrentScreen->ScreenValue, u"001");
    EXPECT_FALSE(list.PreviousScreen);
    EXPECT_EQ(list.GetCurrentLevelNo(), u"001");
    // The level's start puts the shell into play, with no screen change.
    EXPECT_EQ(gameplay->gameState, TGamePlay::GameStatePlaying);
    EXPECT_FALSE(Game->DestinationTScreen);
    list.SetNextScreen(2);
    EXPECT_EQ(list.PreviousScreen->ScreenValue, u"001");
    EXPECT_EQ(list.GetCurrentLevelNo(), u"002");
}

TEST_F(ScreenListTest, AnIndexThatNamesNoEntryGoesBackToTheTitleAndKeepsTheGame) {
    TScreenList unread;
    unread.SetNextScreen(0);
    EXPECT_FALSE(unread.CurrentScreen);
    EXPECT_FALSE(Game->DestinationTScreen) << "no list: nothing to judge";
    TScreenList& list = List("V1\nLEVEL=001\n");
    // The list holds the version at 0 and the level at 1, so 2 is the first index past the end; 99
    // and -1 cover far beyond and below.
    for (int index : {2, 99, -1}) {
        // Without this reset, the title screen set by the previous pass would satisfy the check
        // below.
        Game->DestinationTScreen.reset();
        progress->ScreenListIndex = index;
        list.SetNextScreen(index);
        EXPECT_FALSE(list.CurrentScreen) << index;
        EXPECT_EQ(Game->DestinationTScreen, screens[TCurrentScreen::SCREENTYPE_END]) << index;
        EXPECT_EQ(progress->ScreenListIndex, index) << "the game's place is kept";
    }
    // An END entry has the same destination but also resets the game counters and sets the index
    // to 6. These two checks tell the cases apart.
    EXPECT_EQ(gameResets, 0) << "not the campaign's end";
    EXPECT_EQ(list.GetCurrentLevelNo(), u"");
    // A list of the version alone steps past it into nothing.
    TScreenList& bare = List("V1\n");
    // The loop above left -1 here. Starting from 0 shows that the index is really advanced, and
    // the logged message names entry 1, the place reached, not the 0 asked for.
    progress->ScreenListIndex = 0;
    Game->DestinationTScreen.reset();
    bare.SetNextScreen(0);
    EXPECT_EQ(progress->ScreenListIndex, 1);
    EXPECT_EQ(Game->DestinationTScreen, screens[TCurrentScreen::SCREENTYPE_END]);
    // An assertion that stops the test, because back() on an empty container is undefined.
    ASSERT_FALSE(plat::RecordedSystem()->Lines().empty());
    EXPECT_EQ(plat::RecordedSystem()->Lines().back(),
              u"The campaign list has no entry 1: back to the title screen");
}

TEST(ScreenListFile, TheStartUpCheckNamesWhatMakesAListUnplayable) {
    // Six lines, which make seven entries together with the version line put in front. The "6
    // entries" case drops the map and so falls one short, while the "no level" case keeps seven
    // and fails only for its content.
    const std::string seven = "COMIC=1\nMAP=1\nLEVEL=001\nLEVEL=002\nBONUS=1\nEND\n";
    const struct {
        std::string file;
        const char* problem;  // empty: playable
    } cases[] = {
        {"V1\n" + seven, ""},
        {"V1\r\n" + seven, ""},
        {"\xEF\xBB\xBFV1\n" + seven, "V1"},
        {"v1\n" + seven, "V1"},
        {"", "V1"},
        {"V1\nCOMIC=1\nLEVEL=001\nLEVEL=002\nBONUS=1\nEND\n", "6 entries"},
        {"V1\nCOMIC=1\nMAP=1\nCOMIC=2\nMAP=2\nBONUS=1\nEND\n", "no level"},
        {"V1\n" + seven + "LEVEL=003\n", "not END"},
        // Every comic, map and bonus entry names one there is; the report names its line
        // of the file, counted from the version line, notes and blank lines included.
        {"V1\nCOMIC=10\nMAP=8\nLEVEL=001\nLEVEL=002\nBONUS=7\nEND\n", ""},
        {"V1\nCOMIC=0\nMAP=1\nLEVEL=001\nLEVEL=002\nBONUS=1\nEND\n",
         "line 2: COMIC=0 is not a comic from 1 to 10"},
        {"V1\n; notes\n\nCOMIC=x\nMAP=1\nLEVEL=001\nLEVEL=002\nBONUS=1\nEND\n",
         "line 4: COMIC=x is not a comic from 1 to 10"},
        {"V1\nCOMIC=11\nMAP=1\nLEVEL=001\nLEVEL=002\nBONUS=1\nEND\n",
         "line 2: COMIC=11 is not a comic from 1 to 10"},
        {"V1\nCOMIC=1\nMAP=9\nLEVEL=001\nLEVEL=002\nBONUS=1\nEND\n",
         "line 3: MAP=9 is not a chapter map from 1 to 8"},
        {"V1\nCOMIC=1\nmap=-1\nLEVEL=001\nLEVEL=002\nBONUS=1\nEND\n",
         "line 3: MAP=-1 is not a chapter map from 1 to 8"},
        {"V1\r\nCOMIC=1\r\nMAP=1\r\nLEVEL=001\r\nLEVEL=002\r\nBONUS=8\r\nEND\r\n",
         "line 6: BONUS=8 is not a bonus game from 1 to 7"},
        {"V1\nCOMIC=1\nMAP=1\nLEVEL=001\nLEVEL=002\nBONUS=2x\nEND\n", ""},  // reads as 2
    };
    // The highest comic, map and bonus numbers, in that order. The cases try both sides of these
    // limits: COMIC=10 passes and COMIC=11 is reported.
    const ScreenNumbers numbers{10, 8, 7};
    for (const auto& c : cases) {
        TScreenList list;
        list.ReadList(*StreamOf(c.file));
        const std::string problem = plat::ToUtf8(list.CheckList(numbers));
        // An empty text is found in any string, so a playable list needs its own exact comparison;
        // the other cases match only a part of the report.
        if (*c.problem == 0) {
            EXPECT_EQ(problem, "") << c.file;
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.file << ": " << problem;
        }
    }
}

TEST_F(ScreenListTest, ScreenEntriesChangeScreenWithAZeroFadeAndPrepareTheScreen) {
    // An unusual amount, so that it can be recognised in the recorded calls. Only the map is
    // handed the score as money; the comic and the bonus game get 0.
    progress->Score = 4321;
    TScreenList& list = List("V1\nCOMIC=3\nBONUS=2x\nMAP=5\n");
    for (int index = 1; index <= 3; ++index) list.SetNextScreen(index);
    EXPECT_EQ(inits, (std::vector<std::string>{"2 3 0", "4 2 0", "3 5 4321"}));
    EXPECT_EQ(Game->DestinationTScreen, screens[3]);
    EXPECT_EQ(Game->GameFade->Active, 1);
    EXPECT_EQ(Game->GameFade->AllowAnim, 1);
    EXPECT_EQ(list.GetCurrentLevelNo(), u"");
}

TEST_F(ScreenListTest, ARunningFadeIsFinishedFirst) {
    TScreenList& list = List("V1\nCOMIC=1\n");
    Game->GameFade->Init(500.0f, 0, nullptr, 0, 0, nullptr);
    list.SetNextScreen(1);
    // The fade-in was cut short and the zero fade-out replaced it.
    EXPECT_EQ(Game->GameFade->Active, 1);
    EXPECT_EQ(Game->GameFade->Out, 1);
    EXPECT_EQ(Game->GameFade->AllowAnim, 1);
    EXPECT_EQ(Game->DestinationTScreen, screens[2]);
}

// The values 2, 3 and x take the counter to 1, leave it at 1, then take it to 2, since x counts as
// chapter 0 and 0 is below 3.
TEST_F(ScreenListTest, MapsBelowChapterThreeResetTheTrophyCounters) {
    TScreenList& list = List("V1\nMAP=2\nMAP=3\nMAP=x\n");
    list.SetNextScreen(1);
    EXPECT_EQ(mapResets, 1);
    list.SetNextScreen(2);
    EXPECT_EQ(mapResets, 1);
    // A value without digits reads as 0.
    list.SetNextScreen(3);
    EXPECT_EQ(mapResets, 2);
    EXPECT_EQ(inits.back(), "3 0 10000");
}

TEST_F(ScreenListTest, OnlyLeavingALevelFadesTheMusicOut) {
    TScreenList& list = List("V1\nLEVEL=001\nCOMIC=1\nMAP=1\n");
    list.SetNextScreen(1);
    list.SetNextScreen(2);
    EXPECT_GT(Game->MusicFadeOutCounter, 0.0f);
    // Cleared by hand so that the step from comic to map is judged alone, without what leaving the
    // level had set.
    Game->MusicFadeOutCounter = 0;
    list.SetNextScreen(3);
    EXPECT_EQ(Game->MusicFadeOutCounter, 0.0f);
}

TEST_F(ScreenListTest, TheEndGoesToTheTitleAtIndexSix) {
    TScreenList& list = List("V1\nLEVEL=001\nEND\n");
    // END stands at index 2 in this list, so the 6 expected below cannot come from its position.
    progress->ScreenListIndex = 2;
    list.SetNextScreen(2);
    EXPECT_EQ(progress->ScreenListIndex, 6);
    EXPECT_EQ(Game->DestinationTScreen, screens[6]);
    EXPECT_EQ(gameResets, 1);
    // The title screen gets no preparation.
    EXPECT_TRUE(inits.empty());
}

TEST_F(ScreenListTest, WithoutTheFrontEndsScreensTheEntryIsStillCurrent) {
    // With no hooks installed there is no screen to change to, yet the step must still make the
    // entry current.
    TScreenList::Screens = CampaignScreens{};
    TScreenList& list = List("V1\nCOMIC=1\n");
    list.SetNextScreen(1);
    EXPECT_EQ(list.CurrentScreen->ScreenType, TCurrentScreen::SCREENTYPE_COMIC);
    EXPECT_FALSE(Game->DestinationTScreen);
}

TEST_F(ScreenListTest, ClearDropsEverything) {
    TScreenList& list = List("V1\nLEVEL=001\n");
    // Makes the level current first, so that Clear has a current screen to drop as well as the
    // entries and the version.
    list.SetNextScreen(0);
    list.Clear();
    EXPECT_FALSE(list.List);
    EXPECT_TRUE(list.ListVersion.empty());
    EXPECT_FALSE(list.CurrentScreen);
    EXPECT_FALSE(list.PreviousScreen);
}

}  // namespace
