/*
 * Tests the helpers for sectioned text, single settings lines, the error log and the checked
 * loaders, using real files in a temporary folder. Two globals steer the error path: with
 * ccGraphicalErrors at 0 a fatal error throws RuntimeError and writes no log, with it at 1 the log
 * goes to ccErrorPath and ProgramEnd follows. The fixture resets just the first, so tests that set
 * the path clear it themselves.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "framework/errors.h"
#include "framework/sections.h"
#include "platform/core/errors.h"
#include "platform/core/string_util.h"
#include "platform/io/stream.h"
#include "platform/system/fake_clock.h"
#include "temp_dir.h"

using fwtest::FileTest;

namespace {

class SectionsTest : public FileTest {
protected:
    void SetUp() override {
        FileTest::SetUp();
        ccGraphicalErrors = 0;  // errors throw, as in the running game
    }
    void TearDown() override {
        ccGraphicalErrors = 1;
        FileTest::TearDown();
    }
};

TEST_F(SectionsTest, HeaderTest) {
    for (const char16_t* ok : {u"[TEXT]", u"[Text]", u"[text]"}) {
        EXPECT_NO_THROW(ccTestSectionHeader(u"TEXT", ok));
    }
    for (const char16_t* bad : {u"[ TEXT ]", u"[TEXT] ", u" [TEXT]", u""}) {
        try {
            ccTestSectionHeader(u"TEXT", bad);
            ADD_FAILURE() << plat::ToUtf8(bad);
        } catch (const plat::RuntimeError& e) {
            EXPECT_EQ(e.Message(), u"[TEXT] header hot found");
        }
    }
    // Only the line read is upper-cased, so the expected name must be passed in capitals.
    EXPECT_THROW(ccTestSectionHeader(u"text", u"[text]"), plat::RuntimeError);
}

TEST_F(SectionsTest, BlocksFromArrays) {
    // The leading blank makes the third entry ordinary text; a header needs [ as its first
    // character.
    const StringArray lines{u"[TEXT]", u"one", u" [not a header", u"", u"[TEXT]", u"two"};
    int index = 1;
    EXPECT_EQ(ccLoadSectionArrayFromArray(lines, index),
              (StringArray{u"one", u" [not a header", u""}));
    // The index stops on the next header without passing it. Calling again from there gives
    // nothing and moves nothing, so the caller has to step over the header.
    EXPECT_EQ(index, 4);
    EXPECT_TRUE(ccLoadSectionArrayFromArray(lines, index).empty());
    EXPECT_EQ(index, 4);
    index = 6;
    EXPECT_TRUE(ccLoadSectionArrayFromArray(lines, index).empty());
    EXPECT_EQ(index, 6);
    EXPECT_EQ(ccLoadSectionStringFromArray(lines, index), u"");
    // Unlike the array loader, the string loader advances even past the end.
    EXPECT_EQ(index, 7);
    index = 5;
    EXPECT_EQ(ccLoadSectionStringFromArray(lines, index), u"two");
}

TEST_F(SectionsTest, BlocksFromFiles) {
    dir.Write("a.txt", "x\r\ny\n[NEXT]\nz\n");
    auto in = plat::OpenFile(dir.P("a.txt"), plat::OpenMode::Read);
    String last;
    EXPECT_EQ(ccLoadSectionArrayFromFile(*in, last), (StringArray{u"x", u"y"}));
    // The header that ended the block is already read from the stream, so it is handed back here;
    // at the end of the file the last line read comes back instead.
    EXPECT_EQ(last, u"[NEXT]");
    EXPECT_EQ(ccLoadSectionArrayFromFile(*in, last), (StringArray{u"z"}));
    EXPECT_EQ(last, u"z");

    dir.Write("b.txt", "p\n\n");
    in = plat::OpenFile(dir.P("b.txt"), plat::OpenMode::Read);
    // An empty line at the very end of the file is not part of the block.
    EXPECT_EQ(ccLoadSectionArrayFromFile(*in, last), (StringArray{u"p"}));
    EXPECT_EQ(last, u"");

    dir.Write("c.txt", "first\nsecond\nthird\n");
    in = plat::OpenFile(dir.P("c.txt"), plat::OpenMode::Read);
    String following;
    EXPECT_EQ(ccLoadSectionStringFromFile(*in, following), u"first");
    // The loader reads one line ahead and has to return it, since the stream has moved past it.
    EXPECT_EQ(following, u"second");
}

TEST_F(SectionsTest, ReadIniLine) {
    dir.Write("s.ini",
              "PROFILE NAME = Other\r\nProfile Name=Player1\r\nA=b=c\nKEY\nprofile name=Late\n");
    const String f = dir.P("s.ini");
    // The first match wins and the late duplicate is ignored. The file's first line does not
    // count, because the blank before = belongs to its key.
    EXPECT_EQ(ccReadIniLine(f, u"profile name"), u"Player1");
    EXPECT_EQ(ccReadIniLine(f, u"a"), u"b=c");
    EXPECT_EQ(ccReadIniLine(f, u"key"), u"");
    EXPECT_EQ(ccReadIniLine(f, u"missing"), u"");
    EXPECT_EQ(ccReadIniLine(dir.P("none.ini"), u"a"), u"");

    // A huge file in a settings file's place is searched only near its start.
    dir.Write("huge.ini", "A=near\r\n");
    // Grows the file to 64 MiB (64 * 2^20 bytes), so the second key lies far beyond the start.
    std::filesystem::resize_file(dir.path() / "huge.ini", std::uintmax_t(64) << 20);
    // The in flag keeps the existing contents; an output stream opened without it would truncate
    // the file. The temporary closes at the end of the statement, before the reads below.
    std::ofstream(dir.path() / "huge.ini", std::ios::binary | std::ios::in | std::ios::ate)
        << "\nB=far\r\n";
    EXPECT_EQ(ccReadIniLine(dir.P("huge.ini"), u"a"), u"near");
    EXPECT_EQ(ccReadIniLine(dir.P("huge.ini"), u"b"), u"");
}

TEST_F(SectionsTest, ReadIniLineOnAReadOnlySeed) {
    dir.Write("seed.ini", "Profile Name=Seed\n");
    ::chmod(dir.S("seed.ini").c_str(), 0444);
    EXPECT_EQ(ccReadIniLine(dir.P("seed.ini"), u"Profile Name"), u"Seed");
}

TEST_F(SectionsTest, WriteIniLineCopiesAndReplaces) {
    dir.Write("seed.ini", "Full Screen=1\nProfile Name=Player1\nprofile name=x\nOther\n");
    ::chmod(dir.S("seed.ini").c_str(), 0444);  // a read-only install
    EXPECT_EQ(ccWriteIniLine(dir.P("seed.ini"), dir.P("out.ini"), u"Profile Name", u"Ann"), 1);
    // Both matching lines are replaced and get the key in capitals; the other lines keep their
    // case, and all line ends become CRLF.
    EXPECT_EQ(dir.Read("out.ini"),
              "Full Screen=1\r\nPROFILE NAME=Ann\r\nPROFILE NAME=Ann\r\nOther\r\n");
    // A key that is not found is not appended: the lines are copied with their text unchanged, and
    // the call still counts as a success.
    EXPECT_EQ(ccWriteIniLine(dir.P("seed.ini"), dir.P("copy.ini"), u"Nope", u"v"), 1);
    EXPECT_EQ(dir.Read("copy.ini"),
              "Full Screen=1\r\nProfile Name=Player1\r\nprofile name=x\r\nOther\r\n");
    // A missing source or an unwritable target returns 0 instead of raising a fatal error.
    EXPECT_EQ(ccWriteIniLine(dir.P("missing.ini"), dir.P("never.ini"), u"a", u"b"), 0);
    EXPECT_FALSE(dir.Exists("never.ini"));
    EXPECT_EQ(ccWriteIniLine(dir.P("seed.ini"), dir.P("no/such/folder.ini"), u"a", u"b"), 0);
}

TEST_F(SectionsTest, WriteIniNumberAndString) {
    auto out = plat::OpenFile(dir.P("w.ini"), plat::OpenMode::Write);
    ccWriteIniNumber(*out, u"volume", -5);
    ccWriteIniString(*out, u"name", u"Bo");
    out->Close();
    EXPECT_EQ(dir.Read("w.ini"), "VOLUME=-5\r\nNAME=Bo\r\n");
}

TEST_F(SectionsTest, ErrorLogHasThreeLines) {
    auto& clock = plat::InstallFakeClock(0);
    clock.SetLocalNow(plat::LocalDateTime{2009, 3, 7, 14, 5, 9});
    ccErrorPath = dir.P("");
    ccErrorLog(u"first");
    // The second call replaces the first entry, and a line break inside the message is kept.
    ccErrorLog(u"(1002) Cannot create\r\nx");
    EXPECT_EQ(dir.Read("ErrorLog.txt"),
              "Date: 07 Mar 2009\r\nTime: 14:05:09\r\n(1002) Cannot create\r\nx\r\n");
    ccErrorPath = dir.P("no/such/");
    EXPECT_EQ(ccErrorLog(u"skipped"), 0);
    ccErrorPath.clear();
}

TEST_F(SectionsTest, RunTimeErrorThrowsWithoutLogWhenGraphicalErrorsAreOff) {
    ccErrorPath = dir.P("");
    try {
        ccRunTimeError(u"Boom", 1);
        ADD_FAILURE();
    } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.Message(), u"Boom");
    }
    EXPECT_FALSE(dir.Exists("ErrorLog.txt"));
    ccErrorPath.clear();
}

TEST_F(SectionsTest, CheckedLoadersNameThePathAsGiven) {
    try {
        ccLoadFile(dir.P("Missing/File.TXT"));
        ADD_FAILURE();
    } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.Message(), u"Error loading file " + dir.P("Missing/File.TXT"));
    }
    try {
        ccLoadBitmap(dir.P("Pic.PNG"), -1);
        ADD_FAILURE();
    } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.Message(), u"Error loading bitmap " + dir.P("Pic.PNG"));
    }
    // The path of the folder itself counts as existing, too.
    EXPECT_EQ(ccFileExists(dir.P("")), 1);
    EXPECT_EQ(ccFileExists(dir.P("nothing")), 0);
    EXPECT_TRUE(plat::EndsWith(ccAppFileNonDebug(), u".app"));
}

TEST_F(SectionsTest, GraphicalErrorEndsAfterTheLog) {
    ccErrorPath = dir.P("");
    ccGraphicalErrors = 1;
    // The program body ends the program when this reaches it, without the shutdown.
    EXPECT_THROW(ccRunTimeError(u"Early", 1), ProgramEnd);
    EXPECT_NE(dir.Read("ErrorLog.txt").find("\r\nEarly\r\n"), std::string::npos);
    ccErrorPath.clear();
}

}  // namespace
