// The built game started as a player starts it, where what counts is how it ends.
#include <gtest/gtest.h>

#include "tests/program_run/run_game.h"

namespace runtest {
namespace {

using namespace std::chrono_literals;

// Without any display the game cannot be seen: it must end with its display error
// instead of running invisibly on an off-screen driver.
// (Full screen that cannot open falls back to a window, which cannot open either.)
TEST(ProgramRun, WithoutADisplayTheGameEndsWithItsWindowError) {
    for (const char* fullScreen : {"0", "1"}) {
        SCOPED_TRACE(std::string("full screen ") + fullScreen);
        GameRun game;
        game.Unset("DISPLAY");
        game.Unset("WAYLAND_DISPLAY");
        game.WriteUserFile("bramblewick-deza.ini",
                           std::string("FULL SCREEN=") + fullScreen + "\r\nPROFILE NAME=\r\n");
        const RunResult r = game.Run(20s);
        ASSERT_TRUE(r.exited) << "still running after 20 s:\n" << r.output;
        EXPECT_EQ(r.status, 1) << r.output;
        const auto log = game.ErrorLog();
        ASSERT_TRUE(log.has_value()) << r.output;
        EXPECT_NE(log->find("Cannot create Windowed Mode at 1024x768 60Hz"), std::string::npos)
            << *log;
    }
}

}  // namespace
}  // namespace runtest
