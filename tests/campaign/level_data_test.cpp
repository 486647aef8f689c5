// The level file reader over small level files in a test archive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/level_data.h"
#include "dize/objects/rodent.h"
#include "platform/core/errors.h"
#include "studio/image_db.h"
#include "tests/campaign/campaign_fixture.h"

namespace {

using camptest::CampaignTest;

// Tests write small level files into an archive, read them through TLevelData, and check two
// places: the data object itself, and the rodent list and progress, which the loader changes as a
// side effect.
class LevelDataTest : public CampaignTest {
protected:
    void TearDown() override {
        // Only the portrait test fills imdb; it is let go here, before the base class takes down
        // the rest.
        imdb.reset();
        CampaignTest::TearDown();
    }

    // Loads `text` as the level "001" in normal mode, the given rodent flag.
    TLevelDataRef Load(const std::string& text, int rodentFlag = 1) {
        // The file name has no prefix, so it is found only while gameType is normal. Load doesn't
        // set the mode itself; a test that changed gameType would get a missing-file error here.
        OpenArchive({{"001.ini", text}});
        auto data = std::make_shared<TLevelData>();
        data->Clear();
        data->LoadLevelData(u"001", rodentFlag);
        return data;
    }

    // The fatal message of loading `text`, or "" when it loads.
    std::u16string Fatal(const std::string& text) {
        // Only a RuntimeError is turned into text; another exception type escapes and fails the
        // test. The load runs with rodent flag 1, so the RODENT keys are checked too.
        try {
            Load(text);
        } catch (const plat::RuntimeError& e) {
            return e.ToString();
        }
        return u"";
    }

    // Writes each customer as image, colon, then count "x" product id for each line, and closes
    // with a bar. Customer 2 wanting three of product 8 gives "2:3x8 |".
    static std::string Orders(const TLevelData& data) {
        std::string out;
        for (const auto& customer : *data.CustomerList) {
            out += std::to_string(customer->CharacterImage) + ":";
            for (const auto& line : *customer->ProductList)
                out += std::to_string(line->Count) + "x" + std::to_string(line->ContentType) + " ";
            out += "|";
        }
        return out;
    }

    // Wait ranges in list order, so a test can check both the values and the place of each rodent.
    // A rodent made without a file shows as {0, 0}.
    std::vector<std::pair<int, int>> RodentWaits() {
        std::vector<std::pair<int, int>> out;
        for (const auto& r : *gameplay->farmplay->rodents)
            out.push_back({r->rodentWaitTimeMin, r->rodentWaitTimeMax});
        return out;
    }

    // The reference makes the assignment replace the screen list's own list, not a local copy.
    // Entry 0 is the first name given, which is what ScreenListIndex counts from.
    void SetList(const std::vector<std::u16string>& levels) {
        auto& list = gameplay->ScreenList->List;
        list = std::make_shared<plat::TList<TCurrentScreen>>();
        for (const auto& value : levels) {
            auto entry = std::make_shared<TCurrentScreen>();
            entry->ScreenType = TCurrentScreen::SCREENTYPE_LEVEL;
            entry->ScreenValue = value;
            list->AddLast(entry);
        }
    }
};

// Modes 0, 1, 2 and 4 read the prefixes "r", none, "e" and "x"; mode 3 is free play and has its
// own test. Each file holds a different level number, so reading the wrong one shows up at once.
TEST_F(LevelDataTest, EachModeReadsItsPrefixedFileAndTellsTheCampaignState) {
    OpenArchive({{"r001.ini", "LEVELNUMBER=1\nCHAPTERNUMBER=2\nTIMELIMIT=60\n"},
                 {"001.ini", "LEVELNUMBER=2\nCHAPTERNUMBER=3\nTIMELIMIT=60\n"},
                 {"e001.ini", "LEVELNUMBER=3\nCHAPTERNUMBER=4\nTIMELIMIT=60\n"},
                 {"x001.ini", "LEVELNUMBER=4\nCHAPTERNUMBER=5\nTIMELIMIT=60\n"}});
    const struct {
        int mode;
        int level;
    } rows[] = {{0, 1}, {1, 2}, {2, 3}, {4, 4}};
    for (const auto& row : rows) {
        gameType = row.mode;
        TLevelData data;
        data.Clear();
        data.LoadLevel(u"001");
        EXPECT_EQ(data.LevelNumber, row.level) << row.mode;
        EXPECT_EQ(progress->CurrentLevel, row.level) << row.mode;
        EXPECT_EQ(progress->CurrentChapter, row.level + 1) << row.mode;
    }
}

// Index 1 picks "002", which becomes r002.ini in mode 0. Index 7 is past the two entries, so the
// name stays empty and only the prefix and the extension are left: r.ini.
TEST_F(LevelDataTest, AnEmptyNameReadsTheCurrentEntryAndOutsideTheListTheEmptyName) {
    OpenArchive({{"r002.ini", "LEVELNUMBER=5\nTIMELIMIT=60\n"}});
    SetList({u"001", u"002"});
    gameType = 0;
    progress->ScreenListIndex = 1;
    TLevelData data;
    data.Clear();
    data.LoadLevel(u"");
    EXPECT_EQ(data.LevelNumber, 5);

    progress->ScreenListIndex = 7;
    try {
        data.LoadLevel(u"");
        // Without this, a load that raised nothing would pass the test.
        FAIL() << "no error";
    } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.ToString(), u"Could not read file 'r.ini'");
    }
}

// The archive is empty, so an attempt to read 001.ini would end in an error. The level, chapter
// and rodent set beforehand must come through unchanged.
TEST_F(LevelDataTest, FreeModeReadsNothingAndKeepsLevelAndChapter) {
    OpenArchive({});
    gameType = 3;
    progress->CurrentLevel = 4;
    progress->CurrentChapter = 6;
    gameplay->farmplay->rodents->AddLast(std::make_shared<TRodent>());
    TLevelData data;
    data.Clear();
    data.LoadLevel(u"001");
    EXPECT_EQ(data.TimeLimit, 0);
    EXPECT_EQ(data.PaymentScore, 0);
    EXPECT_TRUE(data.CustomerList->IsEmpty());
    EXPECT_EQ(progress->CurrentLevel, 4);
    EXPECT_EQ(progress->CurrentChapter, 6);
    EXPECT_EQ(gameplay->farmplay->rodents->Count(), 1u);
}

TEST_F(LevelDataTest, KeysAnyCaseUndeclaredIgnoredAndCustomersInKeyOrder) {
    // CUSTOMER5 stands before CUSTOMER2 in the text, yet 2 comes out first. CUSTOMER01, CUSTOMER17
    // and RODENT26 are not declared keys and are passed over; the key with a space before its
    // equals sign doesn't count either, so the time limit stays 300, not 5.
    auto data = Load(
        "timelimit=300\npaymentscore=1500\nlevelNumber=2\nCHAPTERNUMBER=1\n"
        "CUSTOMER5=5,1-EG\nCUSTOMER01=9,1-FL\nCUSTOMER17=9,1-FL\nRODENT26=1,2\n"
        "CUSTOMER2=2,3-MI\nTIMELIMIT =5\nDESCRIPTIONTEXT=a=b\\nc\nPAYMENTSCORE=1600\n");
    EXPECT_EQ(data->TimeLimit, 300);
    EXPECT_EQ(data->PaymentScore, 1600);  // the last of repeated keys
    EXPECT_EQ(data->LevelNumber, 2);
    EXPECT_EQ(data->ChapterNumber, 1);
    // The line is split at its first equals sign only, and the backslash followed by n in the file
    // becomes a real line break.
    EXPECT_EQ(data->DescriptionText, u"a=b\r\nc");
    EXPECT_EQ(Orders(*data), "2:3x8 |5:1x10 |");
    EXPECT_TRUE(gameplay->farmplay->rodents->IsEmpty());
}

// The first number is the character image, each further piece a count and a product code. Spaces
// around the parts are dropped, a third part as in "1-WA-x" is ignored, a repeated product stays a
// separate line, and a count of 0 is kept.
TEST_F(LevelDataTest, CustomerValues) {
    const struct {
        const char16_t* value;
        std::string orders;
    } rows[] = {
        {u"4", ""},
        {u"4,1-FL,", "4:1x1 |"},
        {u"4, 2 - MI", "4:2x8 |"},
        {u"3,2-MI,1-BWO", "3:2x8 1x109 |"},
        {u"4,2-MI,1-MI", "4:2x8 1x8 |"},
        // Pieces without a count and a code are skipped; none left makes no customer.
        {u"4,FL,,1-WA-x", "4:1x4 |"},
        {u"4,FL", ""},
        {u"4,0-FL", "4:0x1 |"},
    };
    for (const auto& row : rows) {
        TLevelData data;
        data.Clear();
        data.AddCustomer(row.value);
        EXPECT_EQ(Orders(data), row.orders) << plat::ToUtf8(row.value);
    }
}

// The lookup neither trims nor folds case and gives -1 for an unknown code. The spaces in a
// customer value such as "2 - MI" are therefore removed before the code gets here.
TEST_F(LevelDataTest, ProductCodesAreExact) {
    TLevelData data;
    EXPECT_EQ(data.GetCustomerProductID(u"BIC"), 113);
    EXPECT_EQ(data.GetCustomerProductID(u"FL"), 1);
    EXPECT_EQ(data.GetCustomerProductID(u"IC"), 13);
    EXPECT_EQ(data.GetCustomerProductID(u"BFL"), 101);
    EXPECT_EQ(data.GetCustomerProductID(u"mi"), -1);
    EXPECT_EQ(data.GetCustomerProductID(u" MI"), -1);
    EXPECT_EQ(data.GetCustomerProductID(u""), -1);
}

TEST_F(LevelDataTest, RodentsAreMadeInKeyOrderAfterTheOnesOnTheField) {
    auto eating = std::make_shared<TRodent>();
    // State 1 means the rodent is already eating, which is what saves it when a level is loaded; a
    // rodent fresh from its constructor counts as waiting.
    eating->rodentState = 1;
    gameplay->farmplay->rodents->AddLast(std::make_shared<TRodent>());  // waiting
    gameplay->farmplay->rodents->AddLast(eating);
    Load("TIMELIMIT=60\nRODENT2=100,200\nRODENT1=5000\nRODENT3=5000,9000,7\n");
    // The waiting rodent is dropped, the eating one stays in front of the new ones.
    EXPECT_EQ(gameplay->farmplay->rodents->First(), eating);
    // RODENT1=5000 has no second number, so it makes no rodent, and the third piece of RODENT3 is
    // ignored.
    EXPECT_EQ(RodentWaits(), (std::vector<std::pair<int, int>>{{0, 0}, {100, 200}, {5000, 9000}}));
    // RODENT3 alone has two pieces; RODENT1 names none.
    Load("TIMELIMIT=60\nRODENT1=5000\nRODENT3=5000,9000,7\n");
    // The two rodents made by the first load were still waiting, so the second load dropped them
    // and kept only the eating one.
    EXPECT_EQ(RodentWaits(), (std::vector<std::pair<int, int>>{{0, 0}, {5000, 9000}}));
}

// Looking ahead at the next level must not disturb the field being played. Only 002.ini is in the
// archive, so choosing 001 would fail as a missing file.
TEST_F(LevelDataTest, APreviewLeavesTheRodentListAlone) {
    auto waiting = std::make_shared<TRodent>();
    gameplay->farmplay->rodents->AddLast(waiting);
    OpenArchive({{"main.ini", "V1\nLEVEL=001\nLEVEL=002\nEND\n"},
                 {"002.ini", "TIMELIMIT=90\nRODENT1=100,200\nCUSTOMER1=1,1-FL\n"}});
    gameplay->ScreenList->LoadList();
    progress->ScreenListIndex = 1;
    // The screen list gets its level data through this callback. The rodent flag 0 matters: with 1
    // the load would drop the waiting rodent and add the one from RODENT1.
    TScreenList::Screens.levelData = [](const String& name) {
        auto data = std::make_shared<TLevelData>();
        data->Clear();
        data->LoadLevelData(name, 0);
        return data;
    };
    auto next = gameplay->ScreenList->GetNextOrderLevelData();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->TimeLimit, 90);
    EXPECT_EQ(Orders(*next), "1:1x1 |");
    ASSERT_EQ(gameplay->farmplay->rodents->Count(), 1u);
    EXPECT_EQ(gameplay->farmplay->rodents->First(), waiting);
}

TEST_F(LevelDataTest, ADamagedFileIsFatalWithItsNameAndKey) {
    // Most rows step just outside one limit: time 1 to 86400, payment 0 to 1000000, chapter 0 to
    // 8, level up to 5, image 1 to 13, count 0 to 999, 16 lines a customer, waits 0 to 3600000. An
    // empty file fails on TIMELIMIT because that key has to be there. An unknown product code is
    // fatal, unlike a piece without any code, which is skipped.
    const struct {
        const char* text;
        const char16_t* key;
    } rows[] = {
        {"TIMELIMIT=0\n", u"TIMELIMIT"},
        {"TIMELIMIT=-5\n", u"TIMELIMIT"},
        {"TIMELIMIT=86401\n", u"TIMELIMIT"},
        {"", u"TIMELIMIT"},
        {"TIMELIMIT=60\nPAYMENTSCORE=-1\n", u"PAYMENTSCORE"},
        {"TIMELIMIT=60\nPAYMENTSCORE=1000001\n", u"PAYMENTSCORE"},
        {"TIMELIMIT=60\nCHAPTERNUMBER=9\n", u"CHAPTERNUMBER"},
        {"TIMELIMIT=60\nCHAPTERNUMBER=-1\n", u"CHAPTERNUMBER"},
        {"TIMELIMIT=60\nLEVELNUMBER=6\n", u"LEVELNUMBER"},
        {"TIMELIMIT=60\nCUSTOMER3=0,1-FL\n", u"CUSTOMER3"},
        {"TIMELIMIT=60\nCUSTOMER3=14,1-FL\n", u"CUSTOMER3"},
        {"TIMELIMIT=60\nCUSTOMER1=1,1-XX\n", u"CUSTOMER1"},
        {"TIMELIMIT=60\nCUSTOMER1=1,1-mi\n", u"CUSTOMER1"},
        {"TIMELIMIT=60\nCUSTOMER1=1,-1-FL\n", u"CUSTOMER1"},
        {"TIMELIMIT=60\nCUSTOMER1=1,1000-FL\n", u"CUSTOMER1"},
        {"TIMELIMIT=60\nCUSTOMER1=1,1-FL,1-FL,1-FL,1-FL,1-FL,1-FL,1-FL,1-FL,1-FL,1-FL,1-FL,"
         "1-FL,1-FL,1-FL,1-FL,1-FL,1-FL\n",
         u"CUSTOMER1"},
        {"TIMELIMIT=60\nRODENT4=-1,100\n", u"RODENT4"},
        {"TIMELIMIT=60\nRODENT4=100,3600001\n", u"RODENT4"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Fatal(row.text), u"Damaged level file '001.ini': " + std::u16string(row.key))
            << row.text;
    }
    // The bounds themselves are playable; 16 lines for one customer are.
    EXPECT_EQ(Fatal("TIMELIMIT=86400\nPAYMENTSCORE=1000000\nCHAPTERNUMBER=8\nLEVELNUMBER=5\n"
                    "CUSTOMER1=13,999-FL,1-FL,1-FL,1-FL,1-FL,1-FL,1-FL,1-FL,1-FL,1-FL,1-FL,"
                    "1-FL,1-FL,1-FL,1-FL,0-BIC\nRODENT1=0,3600000\n"),
              u"");
}

// The fault sits in the last key, RODENT2, after a good time limit, customer and rodent. None of
// these may be kept, and the waiting rodent must still be there, so nothing is applied until the
// whole file has passed.
TEST_F(LevelDataTest, ADamagedFileLeavesNothingAndAMissingOneNamesTheFile) {
    auto waiting = std::make_shared<TRodent>();
    gameplay->farmplay->rodents->AddLast(waiting);
    OpenArchive({{"001.ini", "TIMELIMIT=60\nCUSTOMER1=1,1-FL\nRODENT1=1,2\nRODENT2=-4,2\n"}});
    TLevelData data;
    data.Clear();
    EXPECT_THROW(data.LoadLevelData(u"001", 1), plat::RuntimeError);
    EXPECT_EQ(data.TimeLimit, 0);
    EXPECT_TRUE(data.CustomerList->IsEmpty());
    ASSERT_EQ(gameplay->farmplay->rodents->Count(), 1u);
    EXPECT_EQ(gameplay->farmplay->rodents->First(), waiting);

    // The archive still holds only 001.ini, so relaxed mode, which looks for r001.ini, finds
    // nothing.
    gameType = 0;
    try {
        data.LoadLevelData(u"001", 1);
        FAIL() << "no error";
    } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.ToString(), u"Could not read file 'r001.ini'");
    }
}

TEST_F(LevelDataTest, PortraitGetters) {
    imdb = plat::New<QMImageDB>();
    for (const char16_t* name : {u"customer01", u"customer13b", u"character13h", u"customer00"})
        imdb->Add(name, 0, 0, 0, 0, 0, 0);
    TLevelData data;
    ASSERT_TRUE(data.GetCharacterImage(1));
    // The number is padded to two digits: 1 gives "customer01".
    EXPECT_EQ(data.GetCharacterImage(1), imdb->FindImage(u"customer01"));
    EXPECT_EQ(data.GetCharacterImageWithBackground(13), imdb->FindImage(u"customer13b"));
    EXPECT_EQ(data.GetCharacterHappyImage(13), imdb->FindImage(u"character13h"));
    // An image named customer00 does exist here, so the empty result comes from the range check of
    // 1 to 13 and not from a failed search.
    EXPECT_FALSE(data.GetCharacterImage(0));
    EXPECT_FALSE(data.GetCharacterImage(14));
    EXPECT_FALSE(data.GetCharacterImageWithBackground(0));
    EXPECT_FALSE(data.GetCharacterHappyImage(14));
}

}  // namespace
