/*
 * Checks the messages shown when a level starts, the modes they unlock, the saved record of shown
 * messages and the message window. Most tests set a chapter and level in the shared progress and
 * run the start-up check, which takes its text from TipsText and its picture from imgs, and may
 * raise the expert and free-mode flags. A recorder stands in for the window, so each message
 * becomes one line of text to compare. The table, the game mode and the flags therefore have to be
 * set before the check runs. The last test uses the real window instead.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "campaign/before_level.h"
#include "campaign/game_play.h"
#include "campaign/message_window.h"
#include "campaign_fixture.h"
#include "framework/globals.h"
#include "studio/image_db.h"
#include "studio/picture_slots.h"

namespace {

using camptest::BankStream;
using camptest::StreamOf;

// Records the messages instead of opening the window.
class RecordingMessages : public TLevelMessages {
public:
    // Joins type, text, picture or none, height and check index with bars, as in
    // "0|Fields\r\nWater them.|none|351|-1". The image goes into a second list in the same order,
    // so pictures[i] belongs to shown[i].
    int ShowMessageWindow(int type, const std::shared_ptr<QMImage>& image, const String& text,
                          int imageY, int checkIndex) override {
        shown.push_back(std::to_string(type) + "|" + plat::ToUtf8(text) + "|" +
                        (image ? "picture" : "none") + "|" + std::to_string(imageY) + "|" +
                        std::to_string(checkIndex));
        pictures.push_back(image);
        return 0;
    }
    std::vector<std::string> shown;
    std::vector<std::shared_ptr<QMImage>> pictures;
};

class LevelMessagesTest : public camptest::CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        // The line after [TEXT] is the key and the rest is the message. The key "Startup #13" is
        // chapter 1, level 3.
        TipsText = camptest::TextTable(
            "[TEXT]\nStartup #13\nFields\nWater them.\n[TEXT]\nStartup #54\nExpert\n"
            "[TEXT]\nStartup #83\nFree\n[TEXT]\nStartup Freemode\nYour farm\n");
        // The hook hands out pointers to this fixture's own two flags. Each test has a new fixture
        // object, so it must be set again every time or it would point into the previous one.
        TLevelMessages::PlayerUnlocks = [this] { return std::pair{&expert, &freeMode}; };
        messages.Init();
    }
    void TearDown() override {
        // Only some tests fill imgs; left in place, it would give pictures to later tests that
        // expect "none".
        imgs.reset();
        CampaignTest::TearDown();
    }
    // Doesn't clear the recorder, so messages add up over several calls; a test that looks at one
    // level alone clears the list first.
    void At(int chapter, int level) {
        progress->CurrentChapter = chapter;
        progress->CurrentLevel = level;
        messages.CheckStartupMessage();
    }
    RecordingMessages messages;
    int expert = 0;
    int freeMode = 0;
};

// One string per chapter, one digit per level. The table counts from 0, so [1][2] is chapter 2,
// level 3. The sum is 1 + 4 x 5 + 2 + 2 + 3 = 28.
TEST_F(LevelMessagesTest, TheStartMessageTable) {
    const char* rows[] = {"00100", "11111", "11111", "11111", "11111", "10100", "10100", "11100"};
    int count = 0;
    for (int c = 0; c < 8; ++c) {
        std::string row;
        for (int l = 0; l < 5; ++l) row += char('0' + messages.HasLevelStartMessage[c][l]);
        EXPECT_EQ(row, rows[c]) << "chapter " << c + 1;
        for (char ch : row) count += ch == '1';
    }
    EXPECT_EQ(count, 28);
    // A second Init must leave the table as it was.
    messages.Init();
    EXPECT_EQ(messages.HasLevelStartMessage[1][2], 1);
}

// All 28 start messages as a player meets them, level by level through the campaign:
// the key made of chapter and level, the large window, the slot's picture at its height;
// every other level, and a pair outside the campaign, has no picture and the middle.
TEST_F(LevelMessagesTest, EveryStartMessageWithItsPictureAndHeight) {
    const struct {
        int chapter, level;
        const char* slot;
        int y;
    } rows[] = {
        {1, 3, "tips11", 351}, {2, 1, "tips12", 351}, {2, 2, "tips3", 351},  {2, 3, "tips13", 351},
        {2, 4, "tips4", 327},  {2, 5, "tips30", 351}, {3, 1, "tips17", 351}, {3, 2, "tips44", 351},
        {3, 3, "tips18", 351}, {3, 4, "tips14", 364}, {3, 5, "tips29", 351}, {4, 1, "tips20", 351},
        {4, 2, "tips19", 351}, {4, 3, "tips10", 327}, {4, 4, "tips15", 364}, {4, 5, "tips5", 351},
        {5, 1, "tips21", 351}, {5, 2, "tips34", 351}, {5, 3, "tips16", 364}, {5, 4, "tips35", 351},
        {5, 5, "tips6", 339},  {6, 1, "tips9", 351},  {6, 3, "tips33", 377}, {7, 1, "tips41", 340},
        {7, 3, "tips32", 377}, {8, 1, "tips31", 351}, {8, 2, "tips10", 351}, {8, 3, "tips35", 351},
    };
    imgs = plat::New<TImages>();
    std::string text;
    for (const auto& r : rows) {
        // tips10 and tips35 serve two levels each, so a picture already made is kept. The height
        // belongs to the level and not to the picture: tips10 is at 327 in 4.3 but at 351 in 8.2.
        if (!*imgs->Slot(r.slot)) *imgs->Slot(r.slot) = std::make_shared<QMImage>();
        const std::string cl = std::to_string(r.chapter) + std::to_string(r.level);
        // Header and body carry the chapter and level, so a message taken from the wrong key can't
        // match.
        text += "[TEXT]\nStartup #" + cl + "\nH" + cl + "\nB" + cl + "\n";
    }
    TipsText = camptest::TextTable(text);
    // Points at the next expected message and moves on only when its level comes up, so the rows
    // must stay in campaign order.
    std::size_t row = 0;
    for (int c = 1; c <= 8; ++c) {
        for (int l = 1; l <= 5; ++l) {
            const std::string cl = std::to_string(c) + std::to_string(l);
            messages.shown.clear();
            messages.pictures.clear();
            At(c, l);
            // The end test comes first: after 8.3 the rows are used up, and rows[row] would read
            // past them for 8.4 and 8.5.
            if (row == std::size(rows) || rows[row].chapter != c || rows[row].level != l) {
                EXPECT_TRUE(messages.shown.empty()) << cl << " has no start message";
                EXPECT_FALSE(messages.GetStartupMessageImage(c, l)) << cl;
                EXPECT_EQ(messages.GetStartupMessageImageLocationY(c, l), 384) << cl;
                continue;
            }
            const auto& r = rows[row++];
            EXPECT_EQ(messages.GetStartupMessageImageLocationY(c, l), r.y) << cl;
            ASSERT_EQ(messages.shown.size(), 1u) << cl;
            EXPECT_EQ(messages.shown[0],
                      "0|H" + cl + "\r\nB" + cl + "|picture|" + std::to_string(r.y) + "|-1");
            EXPECT_EQ(messages.pictures[0], *imgs->Slot(r.slot)) << cl;
        }
    }
    // A row out of order or outside the campaign would hold the counter back and show here.
    EXPECT_EQ(row, std::size(rows));
    // The walk passes 5.4, which unlocks expert mode, and 8.3, which unlocks free mode.
    EXPECT_EQ(expert, 1);
    EXPECT_EQ(freeMode, 1);
    // Chapter 1, level 6 would land on 2.1 if the pair were turned into a running number without a
    // range check.
    for (const auto& [c, l] : {std::pair{9, 1}, {0, 0}, {1, 6}, {-1, 3}}) {
        EXPECT_FALSE(messages.GetStartupMessageImage(c, l)) << c << "." << l;
        EXPECT_EQ(messages.GetStartupMessageImageLocationY(c, l), 384) << c << "." << l;
    }
    // A slot that holds no picture gives a message without one.
    *imgs->Slot("tips12") = nullptr;
    EXPECT_FALSE(messages.GetStartupMessageImage(2, 1));
}

// Without imgs the message comes without a picture but keeps its height. The three levels after
// 1.3 have no start message, so the count stays at 1.
TEST_F(LevelMessagesTest, ALevelWithAMessageShowsItsTip) {
    At(1, 3);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"0|Fields\r\nWater them.|none|351|-1"});
    At(1, 1);
    At(6, 2);
    At(8, 4);
    EXPECT_EQ(messages.shown.size(), 1u);
    // A key missing from the table still opens the window, empty.
    At(2, 1);
    EXPECT_EQ(messages.shown.back(), "0||none|351|-1");
}

TEST_F(LevelMessagesTest, TheUnlockLevels) {
    const struct {
        int chapter, level;
        int expertBefore, freeBefore;
        bool shown;
        int expertAfter, freeAfter;
    } cases[] = {
        {5, 4, 0, 0, true, 1, 0},  {5, 4, 1, 0, false, 1, 0}, {5, 3, 0, 0, true, 0, 0},
        {6, 2, 0, 0, false, 0, 0}, {6, 3, 0, 0, true, 1, 0},  {8, 3, 0, 0, true, 1, 1},
        {8, 3, 1, 1, false, 1, 1}, {8, 2, 0, 0, true, 1, 0},  {8, 4, 0, 0, false, 0, 0},
        {8, 5, 0, 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        expert = c.expertBefore;
        freeMode = c.freeBefore;
        messages.shown.clear();
        At(c.chapter, c.level);
        const std::string where = std::to_string(c.chapter) + "." + std::to_string(c.level);
        EXPECT_EQ(!messages.shown.empty(), c.shown) << where;
        EXPECT_EQ(expert, c.expertAfter) << where;
        EXPECT_EQ(freeMode, c.freeAfter) << where;
    }
}

// A padlocked mode in the title's mode chooser says in its tooltip how it opens: at the
// campaign level (as the level-start window numbers it, five to a chapter) whose start
// unlocks it.
TEST_F(LevelMessagesTest, ALockedModesTooltipNamesTheLevelThatUnlocksIt) {
    // Reads the game's real text file, so a change to the tooltip or to the unlock levels alone
    // makes this test fail.
    std::ifstream file(std::string(BWD_SOURCE_DIR) + "/content/text/game.txt");
    ASSERT_TRUE(file);
    const auto gameText =
        camptest::TextTable(std::string(std::istreambuf_iterator<char>(file), {}));
    // Plays the starts from 1.1 on until the flag goes up. The flag refers to expert or freeMode,
    // so clearing both also clears it. Expert mode goes up at 5.4, which is (5 - 1) * 5 + 4 = 24,
    // and free mode at 8.3, which is 38; 0 means never.
    const auto firstUnlocking = [&](int& flag) {
        expert = freeMode = 0;
        for (int chapter = 1; chapter <= 8; ++chapter)
            for (int level = 1; level <= 5; ++level) {
                At(chapter, level);
                if (flag) return (chapter - 1) * 5 + level;
            }
        return 0;
    };
    for (const auto& [key, flag] : {std::pair<const char16_t*, int*>{u"Expert Tooltip", &expert},
                                    {u"Freemode Tooltip", &freeMode}}) {
        const int level = firstUnlocking(*flag);
        ASSERT_GT(level, 0);
        const std::string tip = plat::ToUtf8(gameText->FindString(key));
        EXPECT_NE(tip.find("level " + std::to_string(level)), std::string::npos)
            << plat::ToUtf8(key) << ": " << tip;
    }
}

// In the campaign 8.3 would raise both flags; in free mode the chapter and level don't count. The
// message has a picture although this test puts none in imgs.
TEST_F(LevelMessagesTest, FreeModeHasItsOwnMessageAndUnlocksNothing) {
    gameType = 3;
    At(8, 3);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"0|Your farm|picture|384|-1"});
    EXPECT_EQ(expert + freeMode, 0);
}

// A new free-mode game opens with its message once; continuing it later shows nothing.
TEST_F(LevelMessagesTest, ANewFreeModeGameShowsItsMessageAndContinuingItShowsNothing) {
    gameType = 3;
    auto recorder = std::make_shared<RecordingMessages>();
    recorder->Init();
    // InitFreeMode reaches its messages through this global, so the recorder has to be placed
    // there; the fixture's own one would see nothing.
    LevelMessages = recorder;
    progress->hasShownLevelStartWindow = 0;
    gameplay->beforeLevel->InitFreeMode();
    EXPECT_EQ(recorder->shown, std::vector<std::string>{"0|Your farm|picture|384|-1"});
    EXPECT_EQ(progress->hasShownLevelStartWindow, 1);
    // The game file brings the flag back with the rest of the game.
    recorder->shown.clear();
    // Stands for continuing a saved game: the shown flag is still 1 from the first start, as it
    // would be after loading.
    isLoadingOldGame = 1;
    gameplay->beforeLevel->InitFreeMode();
    isLoadingOldGame = 0;
    EXPECT_TRUE(recorder->shown.empty());
    EXPECT_EQ(expert + freeMode, 0);
    LevelMessages.reset();
}

// Level 1.3 has a message in the table, so the empty list is due to hasGame alone.
TEST_F(LevelMessagesTest, WithoutARunningGameNothingHappens) {
    hasGame = false;
    At(1, 3);
    EXPECT_TRUE(messages.shown.empty());
}

// 38 flags of four bytes make 152, and the all-shown flag adds four: 156. Each flag gets its own
// value, so a swapped pair would show. The highest, 37 * 3 = 111, fits in the low byte, which
// comes first, at offset 4 * 37 = 148.
TEST_F(LevelMessagesTest, TheRecordIs156BytesOfFlagsThenTheAllShownFlag) {
    for (int i = 0; i < TLevelMessages::CHECKS_COUNT; ++i)
        messages.HasShownIngameMessage[i] = i * 3;
    messages.HasShownAllIngameMessages = 1;
    BankStream out;
    messages.Save(out.stream);
    const std::vector<uint8_t> bytes = out.Bytes();
    ASSERT_EQ(bytes.size(), size_t(TLevelMessages::kRecordSize));
    EXPECT_EQ(bytes.size(), 156u);
    EXPECT_EQ(bytes[4 * 37], 111);  // id 37, the last flag
    EXPECT_EQ(bytes[152], 1);
    TLevelMessages back;
    back.Load(StreamOf(std::string(bytes.begin(), bytes.end())));
    EXPECT_EQ(back.HasShownIngameMessage, messages.HasShownIngameMessage);
    EXPECT_EQ(back.HasShownAllIngameMessages, 1);
}

// A single flag at 0 keeps the sum flag at 0, but once that is 1 a missing flag no longer lowers
// it. The flags count as shown when they are not 0, so -4 does as well as 1.
TEST_F(LevelMessagesTest, AllShownOnlyEverGoesUp) {
    messages.HasShownIngameMessage.fill(1);
    messages.HasShownIngameMessage[TLevelMessages::CHECK_PEACOCK_WATER] = 0;
    messages.AreAllChecksShown();
    EXPECT_EQ(messages.HasShownAllIngameMessages, 0);
    messages.HasShownAllIngameMessages = 1;
    messages.AreAllChecksShown();
    EXPECT_EQ(messages.HasShownAllIngameMessages, 1);
    messages.HasShownIngameMessage.fill(-4);
    messages.HasShownAllIngameMessages = 0;
    messages.AreAllChecksShown();
    EXPECT_EQ(messages.HasShownAllIngameMessages, 1);
}

// The first message makes the window and opens it at once; the first line is the header.
TEST_F(LevelMessagesTest, TheWindowSplitsHeaderAndBody) {
    const struct {
        const char16_t* text;
        const char16_t* header;
        const char16_t* body;
    } cases[] = {
        {u"Header\r\nLine one\r\nLine two", u"Header", u"Line one\r\nLine two"},
        {u"Header\nBody", u"Header", u"Body"},
        {u"Only a header", u"Only a header", u""},
        {u"", u"", u""},
    };
    // The plain class, not the recorder, so the real window and its queue are used.
    TLevelMessages plain;
    for (const auto& c : cases) {
        plain.ShowMessageWindow(1, nullptr, c.text, 300, 16);
        ASSERT_TRUE(plain.MessageWindow);
        // The message has already left the queue for the window.
        EXPECT_EQ(plain.MessageQueue->Count(), 0u);
        EXPECT_EQ(plain.MessageWindow->Active, 1);
        EXPECT_EQ(plain.MessageWindow->MessageHeader, String(c.header));
        EXPECT_EQ(plain.MessageWindow->MessageText, String(c.body));
        EXPECT_EQ(plain.MessageWindow->MessagePositionY, 300);
        // Closes the window by hand, so that the next case starts with none open.
        plain.MessageWindow->Active = 0;
    }
}

}  // namespace
