// The built game on a private X server, started on settings files a player or an
// installer may have damaged: whatever the file says, a window opens and what the game
// writes back is a value it can use.
#include <gtest/gtest.h>
#include <signal.h>

#include <regex>

#include "tests/alerts/x_session.h"
#include "tests/program_run/run_game.h"

namespace runtest {
namespace {

using namespace std::chrono_literals;

constexpr const char* kGameWindowClass = "bramblewick-deza";

// The value of a key in the settings text, or "" when the key is not there.
std::string ValueOf(const std::string& settings, const std::string& key) {
    std::smatch match;
    const std::regex line("(^|\n)" + key + "=([^\r\n]*)");
    return std::regex_search(settings, match, line) ? match[2].str() : std::string();
}

TEST(ProgramRun, ABadWindowModeStillOpensAWindowAndBadVolumesAreWrittenInRange) {
    bwdtest::Xvfb server;
    alerttest::XClient client(server.Display());
    for (const char* fullScreen : {"2", "99", "-1"}) {
        SCOPED_TRACE(std::string("FULL SCREEN=") + fullScreen);
        GameRun game;
        game.Set("DISPLAY", server.Display());
        game.Set("SDL_VIDEODRIVER", "x11");
        game.Set("LIBGL_ALWAYS_SOFTWARE", "1");
        game.WriteUserFile("bramblewick-deza.ini",
                           std::string("FULL SCREEN=") + fullScreen +
                               "\r\nSOUND VOLUME=-2147483648\r\nMUSIC VOLUME=99999999999\r\n"
                               "SPEECH VOLUME=500\r\nPROFILE NAME=\r\n");
        const pid_t pid = game.Start();
        const bool opened =
            alerttest::WaitFor([&] { return client.Find(kGameWindowClass, pid) != 0; }, 120s);
        EXPECT_TRUE(opened) << "no window:\n" << game.Output();
        ::kill(pid, SIGTERM);
        const RunResult r = game.Wait(60s);
        ASSERT_TRUE(r.exited) << "still running after the quit signal:\n" << r.output;
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_FALSE(game.ErrorLog().has_value()) << *game.ErrorLog();
        std::ifstream in(game.UserFolder() / "bramblewick-deza.ini");
        std::stringstream text;
        text << in.rdbuf();
        const std::string settings = text.str();
        const std::string mode = ValueOf(settings, "FULL SCREEN");
        EXPECT_TRUE(mode == "0" || mode == "1") << settings;
        for (const char* key : {"SOUND VOLUME", "MUSIC VOLUME", "SPEECH VOLUME"}) {
            const std::string value = ValueOf(settings, key);
            ASSERT_FALSE(value.empty()) << key << "\n" << settings;
            const long volume = std::stol(value);
            EXPECT_GE(volume, 0) << key;
            EXPECT_LE(volume, 100) << key;
        }
    }
}

}  // namespace
}  // namespace runtest
