/*
 * Checks a settings file whose keys are declared in code before it is read. Add fixes the keys,
 * their order and their defaults, and Load replaces the values of those it finds in FileName plus
 * .ini, read from disk or, with a second argument of 1, through the archive manager. Save writes
 * the declared keys back in upper case, and a first argument of 1 makes Load do so at once.
 * DebugInt shows which point the last call reached.
 */
#include "studio/ini_settings.h"

#include "framework/globals.h"
#include "platform/core/errors.h"
#include "resources/pak_manager.h"
#include "studio_fixture.h"

namespace {

class IniSettingsTest : public studiotest::StudioTest {
protected:
    void SetUp() override {
        StudioTest::SetUp();
        ini.FileName = dir.P("level");
    }
    void TearDown() override {
        // The manager is shared state, so it is dropped here to keep one test's folder from
        // serving the next.
        pakManager.reset();
        StudioTest::TearDown();
    }
    String ValueOf(int index) { return ini.ValueAtIndex(index)->Value; }
    // Turns an expected failure into text that can be compared. When nothing is thrown the fixed
    // text below makes the comparison fail, and exceptions of other types pass through.
    template <typename F>
    static String FatalMessage(F&& call) {
        try {
            call();
        } catch (const plat::RuntimeError& e) {
            return e.Message();
        }
        return u"(no error)";
    }

    studiotest::TempDir dir;
    QMIniFile ini;
};

TEST_F(IniSettingsTest, OnlyDeclaredKeysTakeTheFileValues) {
    ini.Add(u"LevelNumber", u"0");
    ini.Add(u"DescriptionText", u"");
    ini.Add(u"Gap", u"g");
    ini.Add(u"After", u"a");
    ini.Add(u"Equals", u"");
    ini.Add(u"Bare", u"b");
    ini.Add(u"Twice", u"");
    // Names that differ in case alone stay two entries, and the single DUP line fills both.
    ini.Add(u"dup", u"1");
    ini.Add(u"DUP", u"2");
    // The lines mix CRLF and LF endings. Text after the first = is kept whole, so a=b survives and
    // a leading blank stays; a line without = empties the value, and of two lines for one key the
    // last wins.
    dir.Write("level.ini",
              "levelnumber=7\r\n"
              "GAP =changed\n"
              "AFTER= lead\n"
              "EQUALS=a=b\n"
              "BARE\n"
              "\n"
              "; comment=1\n"
              "# hash\n"
              "UNKNOWN=5\n"
              "TWICE=first\n"
              "TWICE=second\n"
              "DUP=both\n");
    ini.Load(0, 0);
    EXPECT_EQ(ValueOf(0), u"7");
    EXPECT_EQ(ValueOf(1), u"");
    EXPECT_EQ(ValueOf(2), u"g");  // the blank belongs to the key
    EXPECT_EQ(ValueOf(3), u" lead");
    EXPECT_EQ(ValueOf(4), u"a=b");
    EXPECT_EQ(ValueOf(5), u"");
    EXPECT_EQ(ValueOf(6), u"second");
    EXPECT_EQ(ValueOf(7), u"both");
    EXPECT_EQ(ValueOf(8), u"both");
    EXPECT_EQ(ini.Count(), 9u);
    EXPECT_EQ(DebugInt, 5006);
    // Loading without saving leaves the file as it was.
    EXPECT_TRUE(dir.Read("level.ini").starts_with("levelnumber=7\r\n"));
}

TEST_F(IniSettingsTest, SaveAfterLoadWritesOnlyDeclaredKeysInUtf8) {
    ini.Add(u"Name", u"");
    ini.Add(u"Score", u"0");
    ini.Add(u"score", u"1");
    // UTF-16 little-endian with its byte-order mark: NAME=José
    dir.Write("level.ini",
              std::string("\xff\xfeN\0A\0M\0E\0=\0J\0o\0s\0\xe9\0\n\0X\0=\0\x31\0", 24));
    // The text above needs its length spelled out because it holds zero bytes. X is not declared
    // and is dropped by the save, while Score is not in the file and keeps its default.
    ini.Load(1, 0);
    EXPECT_EQ(ValueOf(0), u"Jos\u00e9");
    // Score and score share one upper-case name but remain two entries, written in the order of
    // the Add calls.
    EXPECT_EQ(dir.Read("level.ini"), "NAME=Jos\xc3\xa9\r\nSCORE=0\r\nSCORE=1\r\n");
    EXPECT_EQ(DebugInt, 5010);
}

// A file without a byte-order mark: what Save wrote reads back as it was written, so
// saving again leaves the file byte for byte unchanged; bytes that are not UTF-8 keep
// the one-byte-per-character reading.
TEST_F(IniSettingsTest, FilesWithoutAMarkKeepTheirValuesAcrossSaves) {
    struct Case {
        const char* file;
        const char16_t* value;
        const char* saved;
    };
    const Case cases[] = {
        {"NAME=Jos\xc3\xa9\r\n", u"Jos\u00e9", "NAME=Jos\xc3\xa9\r\n"},
        {"NAME=\xe6\x97\xa5\xf0\x9f\x90\x88\r\n", u"\u65e5\U0001F408",
         "NAME=\xe6\x97\xa5\xf0\x9f\x90\x88\r\n"},
        {"NAME=plain\r\n", u"plain", "NAME=plain\r\n"},
        // Latin-1 é: not UTF-8, read one byte per character, then saved as UTF-8.
        {"NAME=Jos\xe9\r\n", u"Jos\u00e9", "NAME=Jos\xc3\xa9\r\n"},
        // A lone continuation byte among UTF-8: the whole file is not UTF-8.
        {"NAME=\xc3\xa9\x80\r\n", u"\u00c3\u00a9\u0080", "NAME=\xc3\x83\xc2\xa9\xc2\x80\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new object for each case, since another Add on the same one would declare Name again.
        QMIniFile file;
        file.FileName = dir.P("enc");
        file.Add(u"Name", u"");
        dir.Write("enc.ini", c.file);
        file.Load(1, 0);
        EXPECT_EQ(file.ValueAtIndex(0)->Value, c.value);
        EXPECT_EQ(dir.Read("enc.ini"), c.saved);
        // By now the file is UTF-8 even where it began as Latin-1. In the last case three bytes
        // were read as three characters and saved as six bytes, which must come back as the same
        // three characters.
        file.Load(1, 0);
        EXPECT_EQ(file.ValueAtIndex(0)->Value, c.value) << "read again after its own save";
        EXPECT_EQ(dir.Read("enc.ini"), c.saved) << "a second save changes nothing";
    }
}

TEST_F(IniSettingsTest, MissingFilesAreFatalWithTheirMessages) {
    ini.Add(u"A", u"1");
    EXPECT_EQ(FatalMessage([&] { ini.Load(0, 0); }), u"Error loading file " + dir.P("level.ini"));
    EXPECT_EQ(DebugInt, 5002);
    // Through the archive manager the message has its own wording, though DebugInt ends at the
    // same value as for the disk.
    ini.FileName = u"levels/001";
    EXPECT_EQ(FatalMessage([&] { ini.Load(0, 1); }), u"Could not read file 'levels/001.ini'");
    EXPECT_EQ(DebugInt, 5002);
    // Save does not create folders, so a path through one that does not exist fails.
    ini.FileName = dir.P("no/such/folder/level");
    EXPECT_EQ(FatalMessage([&] { ini.Save(); }), u"Failed to save file " + ini.FileName + u".ini");
    EXPECT_EQ(DebugInt, 5007);
}

TEST_F(IniSettingsTest, LevelFilesComeFromTheArchiveManager) {
    // A loose file under the resources folder is enough here; no .pak file is written.
    dir.Write("resources/levels/001.ini", "LEVELNUMBER=12\r\nTIME=300\r\n");
    pakManager = TPakFileManager::Create(dir.P("resources"), u".pak");
    ini.Add(u"LevelNumber", u"0");
    ini.Add(u"Time", u"0");
    ini.FileName = u"Levels/001";  // the archive looks names up in lower case
    ini.Load(0, 1);
    EXPECT_EQ(ValueOf(0), u"12");
    EXPECT_EQ(ValueOf(1), u"300");
}

}  // namespace
