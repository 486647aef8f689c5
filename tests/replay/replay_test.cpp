// Determinism of the whole game: the scripted player's input on a busy kept game, played
// back in two fresh processes, gives the same state at every checkpoint, field by field;
// each checkpoint's save loads in a fresh process to the same saved state and saves to
// the same bytes; and one draw from an unseeded source is found, by its path.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/replay/state_dump.h"
#include "tests/support/temp_home.h"

namespace {

namespace fs = std::filesystem;

const std::string kReplay = BWD_BINARY_DIR "/bin/bwd_replay";

int Replay(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv{const_cast<char*>(kReplay.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(kReplay.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<bwdtest::DumpLine> Dump(const fs::path& path) {
    return bwdtest::ParseDump(Read(path));
}

int Checkpoints(const fs::path& out) {
    return std::stoi("0" + Read(out / "checkpoints.txt"));
}

std::string Name(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

// The two plays a and b of the same input agree at every checkpoint, before and after
// its save.
void ExpectTwinsAgree(const fs::path& dir, int checkpoints) {
    ASSERT_EQ(Checkpoints(dir / "b"), checkpoints);
    for (int k = 0; k < checkpoints; ++k) {
        const fs::path a = dir / "a" / Name(k), b = dir / "b" / Name(k);
        const auto dump = Dump(a / "dump.txt");
        ASSERT_GT(dump.size(), 100u) << "checkpoint " << k << " dumped next to nothing";
        EXPECT_EQ(bwdtest::FirstDifference(dump, Dump(b / "dump.txt")), "") << "checkpoint " << k;
        EXPECT_EQ(bwdtest::FirstDifference(Dump(a / "saved.txt"), Dump(b / "saved.txt")), "")
            << "checkpoint " << k << " after its save";
        if (testing::Test::HasFailure()) return;
    }
}

struct Case {
    const char* kept;  // a kept game of tests/bot/games, or a new game ("new-normal")
    int seed;
    int seconds;
    // The title's recorded input continues the game, so a checkpoint can be continued
    // in its place; a new game's input begins a new one.
    bool reload = true;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.kept << " seed " << c.seed << ", " << c.seconds << " s";
}

class ReplayTest : public testing::TestWithParam<Case> {
protected:
    bwdtest::TempHome home_{"bwd-replay-"};
    fs::path Dir() const { return home_.path(); }
};

TEST_P(ReplayTest, TwoFreshProcessesAgreeAtEveryCheckpointAndEverySaveLoadsBack) {
    const Case c = GetParam();
    const std::string seed = std::to_string(c.seed);
    const std::string events = (Dir() / "events.txt").string();
    ASSERT_EQ(Replay({"record", c.kept, seed, std::to_string(c.seconds), events}), 0);
    ASSERT_EQ(Replay({"play", c.kept, seed, events, "5", (Dir() / "a").string()}), 0);
    ASSERT_EQ(Replay({"play", c.kept, seed, events, "5", (Dir() / "b").string()}), 0);
    const int checkpoints = Checkpoints(Dir() / "a");
    ASSERT_GE(checkpoints, c.seconds / 5);
    ExpectTwinsAgree(Dir(), checkpoints);
    if (HasFailure()) return;
    // The first, a middle and the last checkpoint, each loaded in a fresh process and
    // saved again; the save of that loads and saves to the same bytes once more. A load
    // keeps every saved field but two that it lays out anew: the heroine's state, which
    // only her caldron, egg and chicken states keep (in any other she walks in anew as
    // the level resumes), and each object's depth line (word 6 of its record), which a
    // withered field lowers again on its first tick.
    const auto savedFields = [](const fs::path& dump) {
        auto lines = Dump(dump);
        std::erase_if(lines, [](const auto& l) {
            return l.path == "heroine.record[000]" ||
                   (l.path.starts_with("map.objects[") && l.path.ends_with("].record[006]"));
        });
        return lines;
    };
    if (!c.reload) return;
    for (const int k : {0, checkpoints / 2, checkpoints - 1}) {
        const fs::path at = Dir() / "a" / Name(k), again = at / "again";
        ASSERT_EQ(Replay({"reload", c.kept, seed, events, at.string()}), 0) << "checkpoint " << k;
        EXPECT_EQ(bwdtest::FirstDifference(savedFields(at / "saved.txt"),
                                           savedFields(at / "loaded.txt"), true),
                  "")
            << "checkpoint " << k << " loaded back";
        ASSERT_EQ(Replay({"reload", c.kept, seed, events, again.string()}), 0);
        EXPECT_EQ(bwdtest::FirstDifference(savedFields(again / "saved.txt"),
                                           savedFields(again / "loaded.txt"), true),
                  "")
            << "checkpoint " << k << " loaded a second time";
        for (const auto& entry : fs::directory_iterator(again)) {
            const std::string name = entry.path().filename().string();
            if (!name.ends_with(".dat") && !name.ends_with(".sav")) continue;
            EXPECT_EQ(Read(entry.path()), Read(again / "again" / name))
                << name << " of checkpoint " << k << " saved again";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(KeptGames, ReplayTest,
                         testing::Values(Case{"normal-6.4", 2, 120}, Case{"expert-8.5", 1, 120},
                                         Case{"relaxed-2.1", 3, 60},
                                         Case{"new-normal", 1, 150, false}),
                         [](const auto& info) {
                             std::string name = info.param.kept;
                             for (char& ch : name)
                                 if (ch == '-' || ch == '.') ch = '_';
                             return name;
                         });

// The monkey soak's random input in the modes the scripted player does not play
// (relaxed, expert and free mode, the last begun on the title from a kept player),
// recorded by bwd_soak and played back in two fresh processes: the same state at every
// checkpoint.
struct SoakCase {
    const char* entry;  // an entry of tests/soak/soak.cpp
    const char* kept;   // its kept game, which the playback lays as well
    int seed;
};

void PrintTo(const SoakCase& c, std::ostream* os) {
    *os << c.entry << " seed " << c.seed;
}

class SoakReplayTest : public testing::TestWithParam<SoakCase> {
protected:
    bwdtest::TempHome home_{"bwd-replay-"};
};

TEST_P(SoakReplayTest, TwoFreshProcessesAgreeOnTheSoaksInput) {
    const SoakCase c = GetParam();
    const fs::path dir = home_.path();
    const std::string events = (dir / "events.txt").string(), seed = std::to_string(c.seed);
    const std::string soak = BWD_BINARY_DIR "/bin/bwd_soak";
    // A minute of game time, and no close request: a played-back run must not end.
    const std::string command = soak + " --entry=" + c.entry + " --seed=" + seed +
                                " --ticks=12000 --no-quit --events=" + events + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ASSERT_EQ(Replay({"play", c.kept, seed, events, "5", (dir / "a").string()}), 0);
    ASSERT_EQ(Replay({"play", c.kept, seed, events, "5", (dir / "b").string()}), 0);
    const int checkpoints = Checkpoints(dir / "a");
    ASSERT_GE(checkpoints, 2) << "the soak's input reached the level screen too late";
    ExpectTwinsAgree(dir, checkpoints);
}

INSTANTIATE_TEST_SUITE_P(Modes, SoakReplayTest,
                         testing::Values(SoakCase{"level-relaxed", "relaxed-2.1", 1},
                                         SoakCase{"level-expert", "expert-8.5", 1},
                                         SoakCase{"level-free", "expert-8.5", 1}),
                         [](const auto& info) {
                             std::string name = info.param.entry;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

// A draw from an unseeded source at one checkpoint makes the game part from its twin,
// and the comparison names the first path that differs.
TEST(ReplayCheck, OneUnseededDrawIsFoundByItsPath) {
    bwdtest::TempHome home("bwd-replay-");
    const fs::path dir = home.path();
    const std::string events = (dir / "events.txt").string();
    ASSERT_EQ(Replay({"record", "normal-6.4", "2", "30", events}), 0);
    ASSERT_EQ(Replay({"play", "normal-6.4", "2", events, "5", (dir / "a").string()}), 0);
    ASSERT_EQ(Replay({"play", "normal-6.4", "2", events, "5", (dir / "b").string(), "2"}), 0);
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(bwdtest::FirstDifference(Dump(dir / "a" / Name(k) / "dump.txt"),
                                           Dump(dir / "b" / Name(k) / "dump.txt")),
                  "");
    const std::string found = bwdtest::FirstDifference(Dump(dir / "a" / Name(2) / "dump.txt"),
                                                       Dump(dir / "b" / Name(2) / "dump.txt"));
    EXPECT_EQ(found.rfind("random.state: ", 0), 0u) << found;
    // Later the game itself has taken other draws: its own fields part.
    const auto withoutGenerator = [](std::vector<bwdtest::DumpLine> lines) {
        std::erase_if(lines, [](const auto& l) { return l.path == "random.state"; });
        return lines;
    };
    const int last = Checkpoints(dir / "a") - 1;
    ASSERT_GT(last, 2);
    const std::string later =
        bwdtest::FirstDifference(withoutGenerator(Dump(dir / "a" / Name(last) / "dump.txt")),
                                 withoutGenerator(Dump(dir / "b" / Name(last) / "dump.txt")));
    EXPECT_FALSE(later.empty()) << "the game never used its generator after the draw";
    std::cout << "first difference: " << found << "\nlater: " << later << "\n";
}

}  // namespace
