// The framework's keyed text table: "[TEXT]" blocks by upper-cased key, read from the
// text folder, with the table's own fatal messages.
#include <gtest/gtest.h>

#include "framework/errors.h"
#include "framework/game_text.h"
#include "tests/framework/temp_dir.h"
#include "tests/framework/test_game.h"

namespace {

// Each test gets its own temporary folder with the game's TextPath pointing into it, so a bare
// file name passed to TGameText resolves to what WriteText wrote.
class GameTextTest : public fwtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ccGraphicalErrors = 0;  // fatal errors throw, as once the game has started
        ccWriteErrors = 0;
        game->TextPath = dir.P("text/");
    }
    void TearDown() override {
        // The error switches are globals, so they go back to 1 here; later tests would otherwise
        // inherit the throwing mode.
        ccGraphicalErrors = 1;
        ccWriteErrors = 1;
        GameTest::TearDown();
    }
    void WriteText(const std::string& name, const std::string& bytes) {
        dir.Write("text/" + name, bytes);
    }
    fwtest::TempDir dir;
};

TEST_F(GameTextTest, BlocksByKeyWithEmptyLinesKept) {
    // CRLF and LF ends are mixed in one file and both are stripped; the empty line between Hello
    // and World survives as an entry.
    WriteText("greet.txt", "[text]\r\nGreeting\r\nHello\r\n\r\nWorld\r\n[TEXT]\nEmpty\n");
    auto table = TGameText::Create(u"greet.txt");
    EXPECT_EQ(table->Find(u"greeting"), (std::vector<String>{u"Hello", u"", u"World"}));
    EXPECT_EQ(table->FindString(u"GrEeTiNg"), u"Hello\r\n\r\nWorld");
    EXPECT_TRUE(table->Find(u"EMPTY").empty());
    // Contains tells an entry without lines from a missing key, which Find and FindString cannot:
    // both come back empty either way.
    EXPECT_TRUE(table->Contains(u"EMPTY"));
    EXPECT_EQ(table->FindString(u"empty"), u"");
    EXPECT_EQ(table->FindString(u"missing"), u"");
    EXPECT_TRUE(table->Find(u"missing").empty());
}

TEST_F(GameTextTest, ALaterKeyReplacesKeysKeepTheirBlanksAndReadEmptiesFirst) {
    // Keys are upper-cased but not trimmed: the third block is stored with its blanks, so a lookup
    // for SPACED misses it.
    WriteText("a.txt", "[TEXT]\nTitle\none\n[TEXT]\nTITLE\ntwo\n[TEXT]\n Spaced \nx\n[TEXT]\n");
    auto table = TGameText::Create(u"a.txt");
    EXPECT_EQ(table->Find(u"title"), (std::vector<String>{u"two"}));
    EXPECT_EQ(table->FindString(u" spaced "), u"x");
    EXPECT_TRUE(table->Find(u"SPACED").empty());
    EXPECT_EQ(table->Count(), 2u);  // the header with no key line adds nothing

    WriteText("b.txt", "[TEXT]\nOther\nline");  // no final line feed
    // Reading again empties the table first, so the count drops from 2 to 1 instead of growing to
    // 3.
    table->Read(u"b.txt");
    EXPECT_EQ(table->Count(), 1u);
    EXPECT_EQ(table->Find(u"other"), (std::vector<String>{u"line"}));
}

TEST_F(GameTextTest, EncodingFollowsTheByteOrderMark) {
    // UTF-16 little-endian: "[TEXT]\nK\n\u00e9\n"
    std::string bytes = "\xff\xfe";
    // Each unit goes out low byte first, as the ff fe mark announces.
    for (char16_t c : std::u16string(u"[TEXT]\nK\n\u00e9t\u00e9\n")) {
        bytes.push_back(static_cast<char>(c & 0xff));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    WriteText("u16.txt", bytes);
    EXPECT_EQ(TGameText::Create(u"u16.txt")->FindString(u"k"), u"\u00e9t\u00e9");
    WriteText("u8.txt", "\xef\xbb\xbf[TEXT]\nK\n\xc3\xa9\n");
    EXPECT_EQ(TGameText::Create(u"u8.txt")->FindString(u"k"), u"\u00e9");
}

TEST_F(GameTextTest, BadHeadersAndMissingFilesAreFatal) {
    struct Case {
        const char* bytes;
        const char* why;
    };
    const Case cases[] = {
        {"Key\n[TEXT]\nK\nv\n", "the first line is no header"},
        {"[TEXT]\nK\nv\n[TEXTS]\nK2\n", "a later line beginning with [ is no header"},
        {"[TEXT] \nK\n", "trailing blank"},
        {"\n[TEXT]\nK\n", "an empty first line"},
    };
    for (const auto& c : cases) {
        WriteText("bad.txt", c.bytes);
        EXPECT_EQ(fwtest::FatalMessage([] { TGameText::Create(u"bad.txt"); }),
                  u"[TEXT] header hot found in 'bad.txt'")
            << c.why;
    }
    // This message carries the full path, while the header message above has only the name that
    // was passed in.
    const String path = game->TextPath + u"Nope.txt";
    EXPECT_EQ(fwtest::FatalMessage([] { TGameText::Create(u"Nope.txt"); }),
              u"Error loading file " + path);
}

}  // namespace
