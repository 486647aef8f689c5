/*
 * Checks how a text file becomes a QMGameText table: blocks of a [TEXT] header, a key line and
 * value lines, looked up without regard to case. Most tests hand raw bytes to the fixture, which
 * stores them in the global pakManager as an archive item and reads them back through
 * QMGameText::Create. Malformed or absent files must surface as plat::RuntimeError, and the exact
 * message is compared. The last tests cover the five global tables that MakeTextClass fills and
 * the disk route through Game->TextPath. These globals outlive a test, so the fixture sets them up
 * and clears them around it.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/errors.h"
#include "framework/game.h"
#include "platform/core/errors.h"
#include "platform/services.h"
#include "resources/pak_manager.h"
#include "studio/game_text.h"
#include "tests/framework/temp_dir.h"

namespace {

class PlainGame : public TGame {
public:
    int LogicWrapper() override { return 1; }
};

// The message keeps its wording, typo included, and names the table's file as asked for.
const String kHeaderError = u"[TEXT] header hot found in 'T.TXT'";

class GameTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::InstallPlatform(plat::Backend::Null);
        ccGraphicalErrors = 0;
        pakManager = plat::New<TPakFileManager>();
    }
    // The archive, the game and the five tables are let go while the platform is still up; a table
    // left in a global would otherwise carry over into the next test.
    void TearDown() override {
        pakManager.reset();
        Game.reset();
        for (auto* t : {&GameText, &ComicStripText, &TipsText, &TutorialText, &TrophyText})
            t->reset();
        ccGraphicalErrors = 1;
        plat::ShutdownPlatform();
    }
    // A table read from an archive item holding the bytes.
    std::shared_ptr<QMGameText> FromBytes(const std::string& bytes) {
        // The item is stored in lower case but asked for as T.TXT, so reading also relies on a
        // lookup that ignores case, while errors keep the name as asked for.
        pakManager->Map.Insert(
            u"t.txt",
            plat::New<TPakItem>(u"t.txt", 1, std::vector<uint8_t>(bytes.begin(), bytes.end())));
        return QMGameText::Create(u"T.TXT", 1);
    }
    // Returns an empty string when reading succeeds, so comparing the result with an expected
    // message also fails if nothing was thrown.
    String ErrorOf(const std::string& bytes) {
        try {
            FromBytes(bytes);
        } catch (const plat::RuntimeError& e) {
            return e.Message();
        }
        return u"";
    }
};

TEST_F(GameTextTest, BlocksKeysAndValues) {
    // Seven blocks but six keys, as the last block repeats the first key in another case.
    auto t = FromBytes(
        "[text]\r\nHello World\r\nHi there\r\n"
        "[TEXT]\r\nThree\r\nfirst\r\n\r\nsecond\r\n"
        "[Text]\r\nTrailing \r\nwith blank\r\n"
        "[TEXT]\r\nBlank lines after\r\nlast\r\n\r\n\r\n"
        "[TEXT]\r\nKey only\r\n"
        "[TEXT]\r\nInner\r\n [TEXT]\r\nstill inner\r\n"
        "[TEXT]\r\nhello world\r\nreplaced\r\n");
    EXPECT_EQ(t->FindString(u"HELLO WORLD"), u"replaced");  // the later block wins
    EXPECT_EQ(t->FindString(u"three"), u"first\r\n\r\nsecond");
    EXPECT_EQ(t->FindString(u"TRAILING "), u"with blank");
    // The blank at the end of a key line belongs to the key, so the trimmed form is not found.
    EXPECT_EQ(t->FindString(u"Trailing"), u"");
    // The value lines are "last" and two empty ones; joining three lines takes two line breaks,
    // and the break before the next header is not kept.
    EXPECT_EQ(t->FindString(u"blank lines after"), u"last\r\n\r\n");
    EXPECT_EQ(t->FindString(u"key only"), u"");
    EXPECT_TRUE(t->Find(u"key only").empty());
    // Contains is what tells a key without value lines from a missing key, since both lookups give
    // empty results for either.
    EXPECT_TRUE(t->Contains(u"KEY ONLY"));
    // The leading space keeps this line from being a header, so it stays in the value.
    EXPECT_EQ(t->FindString(u"inner"), u" [TEXT]\r\nstill inner");
    EXPECT_EQ(t->Find(u"three"), (std::vector<String>{u"first", u"", u"second"}));
    EXPECT_EQ(t->FindString(u"missing"), u"");
    EXPECT_TRUE(t->Find(u"missing").empty());
}

TEST_F(GameTextTest, EncodingsAndLineEndsGiveTheSameTable) {
    const std::string latin1 = "[TEXT]\nCaf\xe9\nd\xe9j\xe0 vu\n";
    const std::string utf8bom = "\xEF\xBB\xBF[TEXT]\r\nCaf\xC3\xA9\r\nd\xC3\xA9j\xC3\xA0 vu\r\n";
    std::string utf16le = "\xFF\xFE", utf16be = "\xFE\xFF";
    // Each Latin-1 byte equals its UTF-16 code unit, so adding a zero byte after or before it
    // gives the two byte orders. This text has no final line end, which must not change the value.
    for (unsigned char c : std::string("[TEXT]\r\nCaf\xe9\r\nd\xe9j\xe0 vu")) {
        utf16le += std::string{char(c), '\0'};
        utf16be += std::string{'\0', char(c)};
    }
    for (const std::string& bytes : {latin1, utf8bom, utf16le, utf16be}) {
        auto t = FromBytes(bytes);
        // Folding case has to reach beyond ASCII for the capital accented letter to match.
        EXPECT_EQ(t->FindString(u"CAF\u00c9"), u"d\u00e9j\u00e0 vu");
        EXPECT_EQ(t->Count(), 1u);
    }
    // Without a mark UTF-8 is read one byte per character.
    auto t = FromBytes("[TEXT]\nkey\nd\xC3\xA9j\xC3\xA0\n");
    EXPECT_EQ(t->FindString(u"key"), u"d\u00c3\u00a9j\u00c3\u00a0");
}

TEST_F(GameTextTest, CarriageReturnsOutsideLineEndsStay) {
    auto t = FromBytes("[TEXT]\nkey\na\rb\n");
    EXPECT_EQ(t->FindString(u"KEY"), u"a\rb");
}

TEST_F(GameTextTest, EmptyFileGivesAnEmptyTable) {
    EXPECT_EQ(FromBytes("")->Count(), 0u);
    // A byte order mark with nothing behind it counts as an empty file, not as a bad header.
    EXPECT_EQ(FromBytes("\xEF\xBB\xBF")->Count(), 0u);
}

TEST_F(GameTextTest, HeaderlessHeaderAtTheEndIsSkipped) {
    auto t = FromBytes("[TEXT]\r\n[TEXT]\r\nkey\r\nvalue\r\n[TEXT]\r\n");
    EXPECT_EQ(t->Count(), 1u);
    // Had the second header been taken as the first one's key, the count would still be 1, but
    // this lookup would come back empty.
    EXPECT_EQ(t->FindString(u"key"), u"value");
}

TEST_F(GameTextTest, AnythingButAHeaderWhereOneMustStandIsFatal) {
    // A header must be the whole line: a blank before or after it, or a blank line ahead of it, is
    // refused. Inside a block, a line that starts with '[' ends the value and must itself be a
    // header, so even a lone '[' fails.
    for (const char* bytes :
         {"key\n[TEXT]\nk\nv\n", "\n[TEXT]\nk\nv\n", "\r\n\r\n", " [TEXT]\nk\n", "[TEXT] \nk\n",
          "[TEXT]\nk\nv\n[OTHER]\nx\n", "[TEXTS]\nk\n", "[TEXT]\nk\n[\n"}) {
        EXPECT_EQ(ErrorOf(bytes), kHeaderError) << bytes;
    }
}

TEST_F(GameTextTest, MissingArchiveItemIsFatal) {
    try {
        QMGameText::Create(u"Tips.txt", 1);
        ADD_FAILURE();
    } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.Message(), u"Could not read file 'Tips.txt'");
    }
}

TEST_F(GameTextTest, ReadingAgainStartsEmpty) {
    auto t = FromBytes("[TEXT]\nold\nx\n");
    // The new item takes the old one's place under the same name, and its key ends the data
    // without a line break.
    pakManager->Map.Insert(
        u"t.txt", plat::New<TPakItem>(
                      u"t.txt", 1, std::vector<uint8_t>{'[', 'T', 'E', 'X', 'T', ']', '\n', 'n'}));
    t->Read(u"t.txt", 1);
    EXPECT_FALSE(t->Contains(u"OLD"));
    EXPECT_TRUE(t->Contains(u"N"));
}

TEST_F(GameTextTest, MakeTextClassReadsTheFiveTablesFromTheArchive) {
    const char16_t* files[] = {u"game.txt", u"comicstrip.txt", u"tips.txt", u"tutorial.txt",
                               u"trophy.txt"};
    for (const char16_t* f : files) {
        // Each file's value is its own name, so a table filled from the wrong file shows up in the
        // comparison.
        const std::string text = "[TEXT]\nwhich\n" + plat::ToUtf8(f) + "\n";
        pakManager->Map.Insert(
            f, plat::New<TPakItem>(f, 1, std::vector<uint8_t>(text.begin(), text.end())));
    }
    MakeTextClass();
    const std::shared_ptr<QMGameText>* tables[] = {&GameText, &ComicStripText, &TipsText,
                                                   &TutorialText, &TrophyText};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ((*tables[i])->FindString(u"WHICH"), files[i]);
    // Holding the old table keeps its address in use, so the new one cannot land there and compare
    // equal by chance.
    auto before = GameText;
    MakeTextClass();
    EXPECT_NE(GameText, before);
    // Random bytes in any of them: the message names the table that holds them.
    for (const char16_t* f : files) {
        const std::vector<uint8_t> noise = {0x9C, 'q', 0x00, '[', '\n', 0xFE, 'z'};
        // The good item goes back after each round, so one table at a time is bad and the message
        // can only name that one.
        const auto good = pakManager->Map.ValueForKey(f);
        pakManager->Map.Insert(f, plat::New<TPakItem>(f, 1, noise));
        try {
            MakeTextClass();
            ADD_FAILURE() << plat::ToUtf8(f);
        } catch (const plat::RuntimeError& e) {
            EXPECT_EQ(e.Message(), u"[TEXT] header hot found in '" + String(f) + u"'");
        }
        pakManager->Map.Insert(f, good);
    }
    pakManager->Map.Remove(u"trophy.txt");
    try {
        MakeTextClass();
        ADD_FAILURE();
    } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.Message(), u"Could not read file 'trophy.txt'");
    }
}

TEST_F(GameTextTest, DiskTablesComeFromTheTextFolder) {
    fwtest::TempDir dir;
    dir.Write("text/disk.txt", "[TEXT]\nFrom Disk\nyes\n");
    // A second argument of 0 reads from disk under Game->TextPath, so the game has to exist before
    // Create is called.
    Game = std::make_shared<PlainGame>();
    Game->TextPath = dir.P("text/");
    EXPECT_EQ(QMGameText::Create(u"disk.txt", 0)->FindString(u"from disk"), u"yes");
    try {
        QMGameText::Create(u"none.txt", 0);
        ADD_FAILURE();
    } catch (const plat::RuntimeError& e) {
        // Unlike the archive error, which gives just the name asked for, the disk error carries
        // the full path.
        EXPECT_EQ(e.Message(), u"Error loading file " + dir.P("text/none.txt"));
    }
}

}  // namespace
