// The built game started as a player starts it, where what counts is how it ends.
#include <gtest/gtest.h>

#include "tests/program_run/run_game.h"

namespace runtest {
namespace {

using namespace std::chrono_literals;

// Without any display the game cannot be seen: it must end with its display error
// instead of running invisibly on an off-screen driver.
TEST(ProgramRun, WithoutADisplayTheGameEndsWithItsWindowError) {
    GameRun game;
    game.Unset("DISPLAY");
    game.Unset("WAYLAND_DISPLAY");
    const RunResult r = game.Run(20s);
    ASSERT_TRUE(r.exited) << "still running after 20 s:\n" << r.output;
    EXPECT_EQ(r.status, 1) << r.output;
    const auto log = game.ErrorLog();
    ASSERT_TRUE(log.has_value()) << r.output;
    EXPECT_NE(log->find("Cannot create Windowed Mode at 1024x768 60Hz"), std::string::npos) << *log;
}

}  // namespace
}  // namespace runtest
