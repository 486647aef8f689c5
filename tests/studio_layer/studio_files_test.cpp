// The studio's seconds texts and game clock, numbered level files, the completed-levels
// file, the log file, the console and web links.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/globals.h"
#include "framework/ini_file.h"
#include "platform/graphics/graphics.h"
#include "platform/system/recording_system.h"
#include "studio/studio_funcs.h"
#include "studio_fixture.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary mode, so line ends and non-ASCII bytes compare exactly as stored. A file that
// cannot be opened gives an empty string, the same as an empty file, so a test that cares about
// the difference must also ask fs::exists.
std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opening the stream truncates, so each case starts from exactly the bytes given. The unnamed
// stream is closed at the end of its statement, which puts the bytes on disk before the code under
// test opens the file.
void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class StudioFilesTest : public studiotest::StudioTest {
protected:
    void SetUp() override {
        StudioTest::SetUp();
        Game->SubPath = dir.P("user/");
        // This folder has to exist before a test logs or appends anything: appending into a
        // missing folder writes nothing and reports no error.
        fs::create_directories(dir.path() / "user");
    }
    // These globals outlive the fixture object. A hook left installed would hold references to the
    // locals of a finished test, and a DebugInt other than 0 would put its number into later
    // exception log lines.
    void TearDown() override {
        zqShutdownHook = nullptr;
        TimeClock = 0;
        TimeClockStopValue = 0;
        DebugInt = 0;
        StudioTest::TearDown();
    }
    fs::path User(const std::string& rel) const { return dir.path() / "user" / rel; }

    studiotest::TempDir dir;
};

// 12345 ms is 12 seconds and 345 ms, and the last digit is dropped: 12.34. Likewise 999 ms stays
// 0.99 and never shows as 1.00. The decimals are padded to two digits (50 ms gives 05), and the
// seconds run on past 60 without turning into minutes.
TEST_F(StudioFilesTest, SecondsTextsCutRatherThanRound) {
    struct Case {
        int ms;
        const char16_t* withDecimals;
        const char16_t* whole;
    };
    const Case cases[] = {
        {12345, u"12.34", u"12"}, {999, u"0.99", u"0"},
        {50, u"0.05", u"0"},      {9, u"0.00", u"0"},
        {0, u"0.00", u"0"},       {1000, u"1.00", u"1"},
        {60000, u"60.00", u"60"}, {1234567, u"1234.56", u"1234"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zqTimeGetSecondsString(c.ms), c.withDecimals) << c.ms;
        EXPECT_EQ(zqTimeGetSecondsStringNoDecimals(c.ms), c.whole) << c.ms;
    }
}

// The text shows the running time since the start in whole seconds, less the time spent stopped.
// Here 65000 ms run, 600000 ms pass while stopped, and 5999 ms run after that.
TEST_F(StudioFilesTest, TheGameClockLeavesOutTheTimeItWasStopped) {
    clock->Set(5000);
    zqTimeStartClock();
    EXPECT_EQ(TimeClock, 5000);
    EXPECT_EQ(zqTimeGetClock(), u"00:00");
    clock->Advance(65000);
    EXPECT_EQ(zqTimeGetClock(), u"01:05");
    zqTimeStopClock();
    clock->Advance(600000);
    EXPECT_EQ(zqTimeGetClock(), u"01:05") << "a stopped clock stands still";
    zqTimeContinueClock();
    // The stop value is 0 again as soon as the clock runs. The ten stopped minutes must not show
    // up in the next text.
    EXPECT_EQ(TimeClockStopValue, 0);
    EXPECT_EQ(zqTimeGetClock(), u"01:05");
    // 65000 + 5999 = 70999 ms, which is cut to 70 seconds, so 01:10; one more millisecond would
    // make it 01:11.
    clock->Advance(5999);
    EXPECT_EQ(zqTimeGetClock(), u"01:10");
    // Starting again begins at zero, even from a stopped clock.
    zqTimeStopClock();
    zqTimeStartClock();
    EXPECT_EQ(TimeClockStopValue, 0);
    EXPECT_EQ(zqTimeGetClock(), u"00:00");
}

// The number in the current name goes up by one, is padded to three digits and is used if that
// file exists in the given folder and is not beyond lastNumber. Otherwise the answer is the first
// level, here "start".
TEST_F(StudioFilesTest, NextLevelFileFollowsTheNumbersWhileTheFileExists) {
    for (const char* name : {"008.lvl", "010.lvl", "100.lvl", "start.lvl"})
        Write(dir.path() / "levels" / name, "level");
    const String folder = dir.P("levels/");
    struct Case {
        const char16_t* current;
        int lastNumber;
        const char* expected;
    };
    // 009 is read as decimal nine and gives 010. 99 gives 100 while the last number is 150, but
    // 099 with a last number of 99 falls back to start although 100.lvl exists. Since 008.lvl
    // exists too, reading $7 as seven would answer 008.lvl and fail the case.
    const Case cases[] = {
        {u"levels/007.lvl", 50, "008.lvl"},
        {u"009.lvl", 50, "010.lvl"},
        {u"/any/where/99.lvl", 150, "100.lvl"},  // written with three digits from 100 on
        {u"008.lvl", 50, "start.lvl"},           // 009 does not exist
        {u"start.lvl", 50, "start.lvl"},         // not a number
        {u"000.lvl", 50, "start.lvl"},
        {u"-3.lvl", 50, "start.lvl"},
        {u"049.lvl", 50, "start.lvl"},  // 050 does not exist
        {u"050.lvl", 50, "start.lvl"},  // the last one wraps to the first
        {u"099.lvl", 99, "start.lvl"},
        {u"$7.lvl", 50, "start.lvl"},  // decimal only: not hexadecimal 7
    };
    for (const Case& c : cases) {
        // The answer is always built from the folder argument; the folder part of the current name
        // plays no role.
        EXPECT_EQ(zqGetNextLevelFileName(c.current, folder, u"lvl", c.lastNumber, u"start"),
                  folder + plat::FromUtf8(c.expected))
            << plat::ToUtf8(c.current);
    }
}

// Opening a completed-levels file also writes it back in one fixed form: upper-case names, an '='
// on every line and \r\n line ends. That form must read back to itself, or the file would change
// on each start.
TEST_F(StudioFilesTest, CompletedFileIsRewrittenOnceAndThenLeftAsItIs) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string firstOpen;
    };
    // In the second case the input has four lines: "done", an empty one, "x=" and another empty
    // one. The final line end closes the fourth line and does not begin a fifth. Upper-casing
    // works on characters and on names only: the accented letter in the name changes while the one
    // in the value stays. The byte-order mark has a literal to itself because \xbf followed
    // directly by A would be read as one longer hex escape.
    const Case cases[] = {
        {"keys upper-cased, first '=' splits", "level1=3\r\nLevel2=a=b\n",
         "LEVEL1=3\r\nLEVEL2=a=b\r\n"},
        {"line without '=' and empty lines", "done\r\n\r\nx=\n\n", "DONE=\r\n=\r\nX=\r\n=\r\n"},
        {"UTF-8 text stays UTF-8", "f\xc3\xa9te=\xc3\xb6l\r\n\xe2\x82\xac=1\r\n",
         "F\xc3\x89TE=\xc3\xb6l\r\n\xe2\x82\xac=1\r\n"},
        {"a byte-order mark is dropped",
         "\xef\xbb\xbf"
         "A=1\r\n",
         "A=1\r\n"},
        {"no line end at the end", "a=1", "A=1\r\n"},
        {"empty file", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(User("completed.ini"), c.bytes);
        // The name is passed without an extension; ".ini" is added when the file is read and
        // written.
        const auto ini = zqCreateCompletedIniFileObject(dir.P("user/completed"));
        ASSERT_TRUE(ini);
        const std::string first = Bytes(User("completed.ini"));
        EXPECT_EQ(first, c.firstOpen);
        // The returned object is not needed, since the rewrite happens during the open itself.
        zqCreateCompletedIniFileObject(dir.P("user/completed"));
        EXPECT_EQ(Bytes(User("completed.ini")), first) << "a second open changes nothing";
    }
}

// \xe9 followed by '=' and a lone \xff are both invalid UTF-8. What they turn into is left open
// here; the test only fixes that the plain line survives and that the result is stable.
TEST_F(StudioFilesTest, CompletedFileWithBytesThatAreNotUtf8SettlesAfterOneOpen) {
    // Text written by an 8-bit editor: the first open turns it into valid UTF-8 once,
    // and from then on every open leaves it exactly as it is.
    Write(User("completed.ini"), "caf\xe9=\xff\r\nlevel=1\r\n");
    zqCreateCompletedIniFileObject(u"completed");
    const std::string first = Bytes(User("completed.ini"));
    EXPECT_NE(first.find("LEVEL=1\r\n"), std::string::npos) << first;
    // Repeated opens would reveal text that is encoded again each time: \xe9 would become two
    // bytes, then four, and the file would keep growing.
    for (int i = 0; i < 3; ++i) {
        zqCreateCompletedIniFileObject(u"completed");
        EXPECT_EQ(Bytes(User("completed.ini")), first) << i;
    }
}

TEST_F(StudioFilesTest, CompletedFileEntriesAndWhereTheFileLives) {
    Write(User("done.ini"), "one=1\r\n\r\ntwo\r\n");
    // A relative name is taken inside the per-user folder.
    const auto ini = zqCreateCompletedIniFileObject(u"done");
    EXPECT_EQ(ini->FileName, dir.P("user/done"));
    // The empty line in the middle counts as an entry with an empty name and value, so the
    // positions in the array match the lines of the file.
    ASSERT_EQ(ini->Count(), 3u);
    const auto lines = ini->ToArray();
    EXPECT_EQ(lines[0]->Name, u"ONE");
    EXPECT_EQ(lines[0]->Value, u"1");
    EXPECT_EQ(lines[1]->Name, u"");
    EXPECT_EQ(lines[1]->Value, u"");
    EXPECT_EQ(lines[2]->Name, u"TWO");
    EXPECT_EQ(lines[2]->Value, u"");

    // A missing file gives an empty object and is created at once, with the umask's
    // mode rather than open to everyone.
    const mode_t old = ::umask(022);
    // The mask 022 holds for this one call, so the mode checked below does not depend on the umask
    // the tests were started with. A file requested with 0666 then becomes 0644.
    const auto fresh = zqCreateCompletedIniFileObject(u"fresh");
    ::umask(old);
    EXPECT_EQ(fresh->Count(), 0u);
    ASSERT_TRUE(fs::exists(User("fresh.ini")));
    EXPECT_EQ(fs::file_size(User("fresh.ini")), 0u);
    const auto perms = fs::status(User("fresh.ini")).permissions();
    EXPECT_EQ(perms & (fs::perms::group_write | fs::perms::others_write), fs::perms::none);
    EXPECT_FALSE(fs::exists(fs::current_path() / "fresh.ini"));
}

// The entry's name is the level file's name without folder and extension, in upper case. An entry
// with the same name and value is taken out, every copy of it, and written again at the end. If
// the name is already there with another value, the old entry stays and the new value is not
// stored: FARM=2 survives an attempt to add 3.
TEST_F(StudioFilesTest, AddingACompletedLevelMovesItToTheEndUnlessItsValueDiffers) {
    struct Case {
        const char* name;
        std::string before;
        const char16_t* levelFile;
        const char16_t* value;
        std::string after;
    };
    const Case cases[] = {
        {"a new level goes last", "A=1\r\n", u"levels/007.lvl", u"gold", "A=1\r\n007=gold\r\n"},
        {"the same value moves to the end", "FARM=2\r\nB=1\r\nFARM=2\r\n", u"farm.lvl", u"2",
         "B=1\r\nFARM=2\r\n"},
        {"another value is kept", "FARM=2\r\nB=1\r\n", u"Farm.lvl", u"3", "FARM=2\r\nB=1\r\n"},
        {"into an empty file", "", u"/x/y/first.dat", u"", "FIRST=\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(User("completed.ini"), c.before);
        // The result is 0 in each case, also when the file keeps its old entry, so it does not
        // tell a caller whether anything was added.
        EXPECT_EQ(zqAddLevelAsCompleted(u"completed", c.levelFile, c.value), 0);
        EXPECT_EQ(Bytes(User("completed.ini")), c.after);
    }
    // The loop leaves its last file behind; it has to go so that this call starts with none.
    fs::remove(User("completed.ini"));
    zqAddLevelAsCompleted(u"completed", u"1.lvl", u"x");
    EXPECT_EQ(Bytes(User("completed.ini")), "1=x\r\n") << "a missing file is made";
}

// The month counts from 1, so 12 is written as Dec, and single-digit days, hours, minutes and
// seconds get a leading zero. For a RuntimeError the line carries DebugInt in brackets unless it
// is 0. ThrownText is logged as bare text, without the prefix or the number, even though DebugInt
// is 7 at that point.
TEST_F(StudioFilesTest, LogLinesAreDatedAndAppended) {
    clock->SetLocalNow({2026, 12, 4, 9, 7, 3});
    EXPECT_EQ(zqLogToFile(u"started"), 1);
    DebugInt = 42;
    zqLogToFile(plat::RuntimeError(u"Bad level"));
    DebugInt = 0;
    zqLogToFile(plat::RuntimeError(u"No breadcrumb"));
    DebugInt = 7;
    zqLogToFile(plat::ThrownText(u"thrown text"));
    zqLogToFile(u"caf\u00e9");  // one byte per character
    EXPECT_EQ(Bytes(User("log.txt")),
              "[04 Dec 2026 09:07:03] started\r\n"
              "[04 Dec 2026 09:07:03] Exception Caught: (42) Bad level\r\n"
              "[04 Dec 2026 09:07:03] Exception Caught: No breadcrumb\r\n"
              "[04 Dec 2026 09:07:03] thrown text\r\n"
              "[04 Dec 2026 09:07:03] caf\xe9\r\n");
}

TEST_F(StudioFilesTest, AppendingWritesAtTheEndAndSkipsWhatCannotBeOpened) {
    Write(User("notes.txt"), "kept");
    EXPECT_EQ(zqAppendTextToFile(dir.P("user/notes.txt"), u"more"), u"");
    // The line end is written after the text and not before it, so "more" joins the unfinished
    // line "kept".
    EXPECT_EQ(Bytes(User("notes.txt")), "keptmore\r\n");
    zqAppendTextToFile(u"relative.txt", u"x");
    EXPECT_EQ(Bytes(User("relative.txt")), "x\r\n");
    // A folder where the file should be, and a missing folder: nothing, and no error.
    fs::create_directories(User("folder"));
    EXPECT_EQ(zqAppendTextToFile(dir.P("user/folder"), u"x"), u"");
    EXPECT_TRUE(fs::is_directory(User("folder")));
    // The empty string comes back on success and on failure alike, so the return value cannot be
    // used to detect a lost line.
    EXPECT_EQ(zqAppendTextToFile(dir.P("user/missing/log.txt"), u"x"), u"");
    EXPECT_FALSE(fs::exists(User("missing")));
}

TEST_F(StudioFilesTest, ConsolePrintWritesOneLine) {
    auto* system = plat::RecordedSystem();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(ConsolePrint(u"hello"), 0);
    ASSERT_EQ(system->Lines().size(), 1u);
    EXPECT_EQ(system->Lines()[0], u"hello");
}

// From a window the page just opens. From full screen the game has to end as well: through the
// shutdown hook if one is installed, otherwise by closing the graphics and setting InstantExit.
TEST_F(StudioFilesTest, WebPagesFromFullScreenEndTheGameAfterTheBrowserIsAsked) {
    auto* system = plat::RecordedSystem();
    ASSERT_NE(system, nullptr);
    struct Case {
        int fullScreen;
        bool hook;
        bool graphicsAfter;
        int shutdowns;
        int instantExit;
    };
    const Case cases[] = {
        {0, true, true, 0, 0},
        {1, true, false, 1, 0},
        {1, false, false, 0, 1},  // no shutdown installed: the program body ends it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullScreen * 2 + c.hook);
        system->ClearRecord();
        Game->InstantExit = 0;
        ASSERT_TRUE(plat::OpenGraphics(1024, 768, c.fullScreen != 0 ? 32 : 0));
        Game->FullScreen = c.fullScreen;
        int shutdowns = 0;
        size_t urlsAtShutdown = 0;
        // Without this the hook of the second case would still be installed in the third, which
        // needs none to reach InstantExit.
        zqShutdownHook = nullptr;
        if (c.hook) {
            // The hook refers to locals of this pass, so it must not be called after the pass
            // ends. It notes how many pages had been requested by then: 1 proves that the request
            // came before the shutdown.
            zqShutdownHook = [&](int saveProfile) {
                EXPECT_EQ(saveProfile, 1);
                urlsAtShutdown = system->Urls().size();
                ++shutdowns;
            };
        }
        EXPECT_EQ(zqOpenURL(u"https://example.org/help"), 0);
        ASSERT_EQ(system->Urls().size(), 1u);
        EXPECT_EQ(system->Urls()[0], u"https://example.org/help");
        EXPECT_EQ(plat::GraphicsOpen(), c.graphicsAfter);
        EXPECT_EQ(shutdowns, c.shutdowns);
        if (shutdowns) {
            EXPECT_EQ(urlsAtShutdown, 1u) << "the page is asked for first";
        }
        EXPECT_EQ(Game->InstantExit, c.instantExit);
        plat::EndGraphics();
    }
    system->ClearRecord();
    // The last case left FullScreen at 1, which would send this call down the ending path too.
    Game->FullScreen = 0;
    zqOpenCorvantisWebsite();
    ASSERT_EQ(system->Urls().size(), 1u);
    // Only the two ends of the address are compared, since the middle depends on where the data
    // folder lies.
    const std::string url = plat::ToUtf8(system->Urls()[0]);
    EXPECT_TRUE(url.starts_with("file:///")) << url;
    EXPECT_TRUE(url.ends_with("/data/pages/about.html?f=PL-QB0GW&t=HP-QB")) << url;
}

}  // namespace
