/*
 * Runs TIniFile against real files in a temporary folder. Add defines the known keys with their
 * defaults, Load takes over matching values from the file and then writes the list back, and Save
 * only writes. The file name is given without its extension, and fatal errors are made to throw so
 * that they can be caught.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "framework/errors.h"
#include "framework/ini_file.h"
#include "platform/core/errors.h"
#include "temp_dir.h"

namespace {

class IniFileTest : public fwtest::FileTest {
protected:
    void SetUp() override {
        FileTest::SetUp();
        ccGraphicalErrors = 0;
        ini.FileName = dir.P("settings");
    }
    void TearDown() override {
        ccGraphicalErrors = 1;
        FileTest::TearDown();
    }
    TIniFile ini;
};

TEST_F(IniFileTest, LoadMergesKnownKeysAndWritesTheListBack) {
    ini.Add(u"Full Screen", u"1");
    ini.Add(u"Profile Name", u"");
    ini.Add(u"Dup", u"a");
    ini.Add(u"dup", u"b");
    ini.Add(u"Eq", u"");
    ini.Add(u"Bare", u"x");
    dir.Write(
        "settings.ini",
        "unknown=5\r\nprofile name=Jos\xc3\xa9\r\nFULL SCREEN =0\nDUP=1\nDUP=2\nEQ=a=b\nBare\n");
    // The result has the list's keys in the list's order. The blank before = keeps FULL SCREEN
    // from matching, so it stays 1; the second DUP wins for both entries; EQ splits at its first
    // =; Bare, which has none, becomes empty.
    ini.Load();
    EXPECT_EQ(dir.Read("settings.ini"),
              "FULL SCREEN=1\r\nPROFILE NAME=Jos\xc3\xa9\r\nDUP=2\r\nDUP=2\r\nEQ=a=b\r\nBARE=\r\n");
    EXPECT_EQ(ini.ValueAtIndex(1)->Value, u"Jos\u00e9");
}

TEST_F(IniFileTest, MissingFileIsCreatedFromTheList) {
    ini.Add(u"Sound", u"1");
    ini.Load();
    EXPECT_EQ(dir.Read("settings.ini"), "SOUND=1\r\n");
}

TEST_F(IniFileTest, UnwritableFileIsFatalWithTheStep) {
    ini.FileName = dir.P("no/such/folder/settings");
    ini.Add(u"Sound", u"1");
    try {
        ini.Save();
        ADD_FAILURE();
    } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.Message(), u"(5007) Failed to save the file: " + ini.FileName + u".ini");
    }
}

// A list without a file name (the game's settings before they were set up) must not
// turn into a ".ini" in the current folder, nor read one from there.
TEST_F(IniFileTest, AListWithoutAFileNameTouchesNoFile) {
    // The current folder belongs to the whole process, so the old one is kept here and put back at
    // the end.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    dir.Write(".ini", "SOUND=7\n");
    ini.FileName.clear();
    ini.Add(u"Sound", u"1");
    EXPECT_EQ(ini.Load(), 0);
    EXPECT_EQ(ini.ValueAtIndex(0)->Value, u"1");
    // The planted file goes away first, so that a .ini found afterwards could only come from Save.
    std::filesystem::remove(dir.path() / ".ini");
    EXPECT_EQ(ini.Save(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / ".ini"));
    std::filesystem::current_path(before);
}

}  // namespace
