/*
 * Checks what the player and the log are left with when the program fails, and how a run of the
 * program body ends. The tests call the error functions directly, or plant a failure or a window
 * close in a ProgramHooks callback and let RunProgram meet it. They then read the recorded message
 * boxes, ErrorLog.txt in the temporary folder and the arguments the shutdown hook received. The
 * fixture resets ccGraphicalErrors, ccErrorPath, DebugInt and the run-once mark before each test,
 * so a test sets just what it needs.
 */
#include <fstream>
#include <iterator>

#include "framework/program.h"
#include "framework/window_helpers.h"
#include "loop_fixture.h"
#include "platform/io/filesystem.h"
#include "platform/system/random.h"

using looptest::LoopTest;
using plat::EventId;

namespace {

// Binary mode keeps the \r\n pairs as written, so comparisons are byte for byte. A file that
// cannot be opened reads as an empty string, which fails the comparison instead of throwing.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fixture installs a fake clock, which is what lets the log's date and time be compared as
// fixed text.
const char kLogHead[] = "Date: 14 Dec 2026\r\nTime: 09:07:03\r\n";

TEST_F(LoopTest, HandlerShowsAndLogsWithTheBreadcrumb) {
    struct Case {
        const char* what;
        // Goes into DebugInt. A non-zero value is put in brackets before a RuntimeError's text, so
        // 9 and "E" give "(9) E"; thrown text goes out bare.
        int debugInt;
        bool runtime;
        const char16_t* shown;
    };
    const Case cases[] = {
        {"runtime, no breadcrumb", 0, true, u"E"},
        {"runtime with breadcrumb", 9, true, u"(9) E"},
        {"thrown text", 9, false, u"E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages would pile up over the cases, and the size check below expects one per call.
        system->ClearRecord();
        DebugInt = c.debugInt;
        if (c.runtime) {
            HandleGeneralError(plat::RuntimeError(u"E"));
        } else {
            HandleGeneralError(plat::ThrownText(u"E"));
        }
        // The fixture opened the display once, so the first case sees the handler close it and the
        // later two see it work with the display already closed.
        EXPECT_FALSE(plat::GraphicsOpen());
        ASSERT_EQ(system->Messages().size(), 1u);
        EXPECT_EQ(system->Messages()[0].title, u"Bramblewick Deza");
        EXPECT_EQ(system->Messages()[0].text, c.shown);
        // Written anew each time, in the working folder while no per-user folder is set.
        EXPECT_EQ(ReadAll(dir_ / "ErrorLog.txt"),
                  std::string(kLogHead) + plat::ToUtf8(c.shown) + "\r\n");
    }
}

TEST_F(LoopTest, ErrorLogFollowsTheErrorPathAndKeepsLineBreaks) {
    std::filesystem::create_directory(dir_ / "user");
    ccErrorPath = plat::FromUtf8((dir_ / "user").string() + "/");
    ccErrorLog(u"one\r\ntwo");
    EXPECT_EQ(ReadAll(dir_ / "user" / "ErrorLog.txt"), std::string(kLogHead) + "one\r\ntwo\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "ErrorLog.txt"));
    ccErrorPath = u"/nonexistent-folder/";
    EXPECT_EQ(ccErrorLog(u"x"), 0);  // silently skipped
}

// Each loader both shows a message box and throws, so four failed loads leave four messages in
// call order.
TEST_F(LoopTest, MissingCheckedFileShowsTheAlert) {
    try {
        ccLoadBitmap(u"Data/Graphics/Title.PNG", -1);
        ADD_FAILURE() << "no error";
    } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.Message(), u"Error loading bitmap Data/Graphics/Title.PNG");
    }
    EXPECT_THROW(ccLoadFile(u"Missing.TXT"), plat::RuntimeError);
    EXPECT_THROW(ccLoadSample(u"missing.wav", 0), plat::RuntimeError);
    EXPECT_THROW(ccLoadAnimBitmap(u"missing.png", 8, 8, 0, 2, -1), plat::RuntimeError);
    ASSERT_EQ(system->Messages().size(), 4u);
    EXPECT_EQ(system->Messages()[1].text, u"Error loading file Missing.TXT");
    // With graphical errors off the log is the top-level handler's to write.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "ErrorLog.txt"));
}

// With graphical errors on but the display closed, ccRunTimeError falls back to the message box
// and writes the log itself. Its end flag of 1 leaves by throwing ProgramEnd, not RuntimeError.
TEST_F(LoopTest, GraphicalErrorWithoutDisplayUsesTheAlertAndEnds) {
    plat::EndGraphics();
    ccGraphicalErrors = 1;
    EXPECT_THROW(ccRunTimeError(u"early", 1), ProgramEnd);
    ASSERT_EQ(system->Messages().size(), 1u);
    EXPECT_EQ(system->Messages()[0].text, u"early");
    EXPECT_EQ(ReadAll(dir_ / "ErrorLog.txt"), std::string(kLogHead) + "early\r\n");
    // Without the end flag it returns with the input source it found.
    EXPECT_EQ(ccRunTimeError(u"later", 0), 0);
    EXPECT_EQ(ccPolledInputState, 0);
}

// The error is reported twice on its way out: first as plain text by ccRunTimeError, then by the
// top-level handler with the breadcrumb 7 in front, which is also the form that is logged.
TEST_F(LoopTest, FatalErrorShowsBothBoxesLogsAndShutsDownWithoutSaving) {
    std::vector<int> shutdowns;
    ProgramHooks hooks;
    hooks.gameInits = [] {
        DebugInt = 7;
        ccRunTimeError(u"Error: Did not find 'data/resources/data.pak' file.", 0);
    };
    hooks.shutdown = [&](int save) { shutdowns.push_back(save); };
    EXPECT_EQ(RunProgram(hooks), 1);
    EXPECT_EQ(shutdowns, std::vector<int>{0});
    ASSERT_EQ(system->Messages().size(), 2u);
    EXPECT_EQ(system->Messages()[0].text, u"Error: Did not find 'data/resources/data.pak' file.");
    EXPECT_EQ(system->Messages()[1].text,
              u"(7) Error: Did not find 'data/resources/data.pak' file.");
    EXPECT_EQ(
        ReadAll(dir_ / "ErrorLog.txt"),
        std::string(kLogHead) + "(7) Error: Did not find 'data/resources/data.pak' file.\r\n");
}

// ProgramEnd skips the second box and the shutdown hook, yet the run still returns 1 like any
// failed one.
TEST_F(LoopTest, EarlyErrorEndsAtOnceWithoutShutdown) {
    plat::EndGraphics();
    int shutdowns = 0;
    ProgramHooks hooks;
    hooks.gameInits = [] {
        ccGraphicalErrors = 1;
        ccRunTimeError(u"folder", 1);
    };
    hooks.shutdown = [&](int) { ++shutdowns; };
    EXPECT_EQ(RunProgram(hooks), 1);
    EXPECT_EQ(shutdowns, 0);
    EXPECT_EQ(system->Messages().size(), 1u);
}

TEST_F(LoopTest, WindowCloseEndsTheProgramThroughTheNormalShutdown) {
    std::vector<int> shutdowns;
    int frames = 0;
    ProgramHooks hooks;
    hooks.gameInits = [&] {
        // The fade-in is left running, so the close has to wait for it and then play the exit
        // fade; both fade counters therefore end at 1.
        Enter(a, false);
        Push(EventId::AppTerminate);
    };
    hooks.debugStuff = [&] {
        // Turns a loop that does not end into a failed run instead of a hang.
        if (++frames > 5000) throw plat::ThrownText(u"the program did not end");
    };
    hooks.shutdown = [&](int save) { shutdowns.push_back(save); };
    EXPECT_EQ(RunProgram(hooks), 0);
    EXPECT_EQ(shutdowns, std::vector<int>{1});
    EXPECT_EQ(Game->NoTimingTicks, 3);
    EXPECT_EQ(a->fadeIns, 1);
    EXPECT_EQ(a->fadeOuts, 1);
    EXPECT_TRUE(system->Messages().empty());
}

// The body prepares the process once: a second call finds it run and does nothing,
// not even the preparation that clears the key tables, sets the screen size and seeds
// the generator.
TEST_F(LoopTest, ASecondRunOfTheBodyReturnsAtOnce) {
    int inits = 0, shutdowns = 0, created = 0;
    ProgramHooks hooks;
    hooks.createGlobals = [&] { ++created; };
    hooks.gameInits = [&] {
        ++inits;
        Enter(a, false);
        Push(EventId::AppTerminate);
    };
    hooks.shutdown = [&](int) { ++shutdowns; };
    EXPECT_EQ(RunProgram(hooks), 0);
    ASSERT_EQ(inits, 1);

    // Three marks that a repeated preparation would overwrite; finding them unchanged shows that
    // it was skipped.
    Keys[65] = 1;
    ScreenWidth = 640;
    plat::SeedRnd(12345);
    EXPECT_EQ(RunProgram(hooks), 0);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(shutdowns, 1);
    EXPECT_EQ(Keys[65], 1);
    EXPECT_EQ(ScreenWidth, 640);
    EXPECT_EQ(plat::RndSeed(), 12345);
    // The fixture's SetUp does not assign this global, so it is put back for later tests in the
    // same process.
    ScreenWidth = 1024;
}

TEST_F(LoopTest, MinimalStartUpRunsTheLoop) {
    // Start-up has to manage without the fixture's game object and with most hooks left empty.
    Game.reset();
    ProgramHooks hooks;
    int frames = 0;
    hooks.createGlobals = [&] { Push(EventId::AppTerminate); };
    hooks.debugStuff = [&] {
        if (++frames > 5000) throw plat::ThrownText(u"the program did not end");
    };
    EXPECT_EQ(RunProgram(hooks), 0);
    EXPECT_EQ(Game, nullptr);  // released by the shutdown
    EXPECT_EQ(ccGraphicalErrors, 0);
    EXPECT_GT(frames, 100);  // the exit fade ran
}

TEST(WindowHelpers, BottomOriginConversionsAndRecords) {
    // 132 is 900 less 768, the height at which the second call gives 0.
    EXPECT_EQ(ccFixMacWindowY(0, 900), 132);
    EXPECT_EQ(ccFixMacWindowY(0, 768), 0);
    const auto memory = ccGetMemoryStatus();
    EXPECT_EQ(memory->dwLength, 32);
    EXPECT_EQ(memory->dwTotalPhys, 0);
    EXPECT_EQ(ccDirectXVersionIsValid(), 1);
    EXPECT_EQ(ccGetWindowOriginOSX(0).X, 0);
    const String app = ccAppFileNonDebug();
    EXPECT_EQ(app, plat::ExecutablePath() + u".app");
}

}  // namespace
