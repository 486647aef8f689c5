// The seeded replay: the real program headless on the fake clock, fed a recorded input
// tick by tick, its whole state dumped at checkpoints.
//
//   bwd_replay record KEPT SEED SECONDS EVENTS
//       the scripted player continues the kept game (tests/bot/games/KEPT) for SECONDS of
//       game time; every event it pushes, every pointer move and every setting of the
//       program's generator or clock by the player go to EVENTS with the clock's
//       millisecond. KEPT "new-relaxed" or "new-normal" begins a new game on the
//       title instead, through the tutorial's levels.
//   bwd_replay play KEPT SEED EVENTS EVERY OUT [UNSEEDED_AT]
//       a fresh program continues the same kept game and gets the recorded input at the
//       recorded milliseconds; every EVERY seconds of game time a copy of the process
//       writes OUT/NNN/dump.txt, saves the game into OUT/NNN/ and writes the state after
//       the save to OUT/NNN/saved.txt. With UNSEEDED_AT (a checkpoint number), the
//       program's generator takes one draw from an unseeded source there (the check
//       that the comparison finds such a fault).
//   bwd_replay reload KEPT SEED EVENTS CHECKPOINT
//       a fresh program gets the recorded input up to the level screen, continues the
//       game saved at CHECKPOINT instead of the kept one, loads it once more before any
//       tick runs, and writes the state it loaded to CHECKPOINT/loaded.txt and its own
//       save to CHECKPOINT/again/.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "campaign/save_data.h"
#include "framework/game.h"
#include "framework/logic_clock.h"
#include "frontend/game_screen.h"
#include "frontend/startup.h"
#include "platform/graphics/graphics.h"
#include "platform/input/input.h"
#include "platform/services.h"
#include "platform/system/fake_clock.h"
#include "platform/system/system_services.h"
#include "studio/profile.h"
#include "tests/bot/farm_bot.h"
#include "tests/bot/game_files.h"
#include "tests/replay/state_dump.h"
#include "tests/startup/startup_fixture.h"

namespace {

namespace fs = std::filesystem;

struct Recorded {
    uint32_t ms;
    int kind, data, x, y;
};
// Recorded kinds below the input's own (-1 is a pointer move): the scripted player set
// the program's generator, or its clock, to `data`.
constexpr int kSetSeedEvent = -2;
constexpr int kSetClockEvent = -3;

// The end of the recording: thrown from the input trace once the time is up.
struct Enough {};

// "new-relaxed" and "new-normal": a new game begun on the title, through the tutorial's
// levels 1.1 and 1.2, in place of a kept game; -1 for a kept game's name.
int NewGameMode(const std::string& name) {
    if (name == "new-relaxed") return 0;
    if (name == "new-normal") return 1;
    return -1;
}

std::vector<Recorded> ReadEvents(const std::string& path) {
    std::vector<Recorded> events;
    std::ifstream in(path);
    Recorded e{};
    while (in >> e.ms >> e.kind >> e.data >> e.x >> e.y) events.push_back(e);
    return events;
}

int Record(const std::string& kept, int seed, int seconds, const std::string& out) {
    std::ofstream file(out);
    uint32_t levelAt = 0;
    bot::RunOptions options;
    options.seed = seed;
    if (const int fresh = NewGameMode(kept); fresh >= 0) {
        options.gameTypes = {fresh};
        options.lastLevel = 12;
    } else {
        options.continueFrom = (bot::KeptGamesFolder() / kept).string();
    }
    const auto note = [&](int kind, int data, int x, int y) {
        const uint32_t now = plat::MilliSecs();
        if (!levelAt && Game && Game->CurrentTScreen && Game->CurrentTScreen == GameScreen)
            levelAt = now;
        if (levelAt && now > levelAt + uint32_t(seconds) * 1000) throw Enough{};
        file << now << ' ' << kind << ' ' << data << ' ' << x << ' ' << y << '\n';
    };
    options.afterPlatform = [&] { plat::Platform().inputTrace = note; };
    // The player sets the generator at each level and the clock at each new game (the
    // clock's before it moves): these go into the recording as events of their own.
    options.whenSet = [&](int what, int value) {
        note(what == bot::RunOptions::kSetSeed ? kSetSeedEvent : kSetClockEvent, value, 0, 0);
    };
    try {
        const auto reports = bot::PlayCampaigns(options);
        for (const auto& r : reports) std::cerr << r.Text();
    } catch (const Enough&) {
    }
    file.flush();
    std::cerr << "recorded " << kept << " seed " << seed << ": level screen at " << levelAt
              << " ms\n";
    // What the interrupted run leaves is not cleaned up: the process ends here.
    std::_Exit(levelAt ? 0 : 1);
}

// The program started as the scripted player starts it, in a fresh per-user folder with
// the kept game's files (or a checkpoint's) laid as the player's.
class Program {
public:
    Program(const std::string& kept, int seed, const fs::path& checkpoint = {}) {
        starttest::FreshProcessState();
        plat::InstallPlatform(plat::Backend::Null);
        plat::Platform().dataPrefix = starttest::kShare.string() + "/";
        clock_ = &plat::InstallFakeClock(1000 + 7919 * seed);
        clock_->SetLocalNow({2026, 3, 5, 9, 7, 3});
        const fs::path profiles = folders_.PerUser() / "profiles";
        if (const int fresh = NewGameMode(kept); fresh >= 0) {
            gameType_ = fresh;
        } else {
            const auto game = bot::ParseKeptGame(kept);
            if (!game) throw std::runtime_error("no kept game " + kept);
            gameType_ = game->gameType;
            const std::string laid = bot::LayKeptGame((bot::KeptGamesFolder() / kept).string(),
                                                      profiles, bot::kPlayerName, game->gameType);
            if (!laid.empty()) throw std::runtime_error(laid);
        }
        if (!checkpoint.empty()) {
            for (const auto& entry : fs::directory_iterator(checkpoint)) {
                const std::string name = entry.path().filename().string();
                if (name.ends_with(".dat") || name.ends_with(".sav"))
                    fs::copy_file(entry.path(), profiles / name,
                                  fs::copy_options::overwrite_existing);
            }
        }
        CreateGlobals();
        GameInits();
        Game->FixedRateLogic->Init();
    }
    uint32_t Now() const { return plat::MilliSecs(); }
    // The recorded input of this millisecond, then one frame as the player steps it.
    void Frame(const std::vector<Recorded>& events, size_t& next) {
        auto& in = *plat::Platform().input;
        while (next < events.size() && events[next].ms <= Now()) {
            const Recorded& e = events[next++];
            if (e.kind == kSetSeedEvent) {
                plat::SeedRnd(e.data);
            } else if (e.kind == kSetClockEvent) {
                clock_->Set(e.data);
            } else if (e.kind < 0) {
                plat::MoveMouse(e.x, e.y);
            } else {
                in.PushEvent(plat::Event{plat::EventId(e.kind), e.data, e.x, e.y});
            }
        }
        clock_->Advance(5);
        Game->MainLogicLoop();
        Game->ScreenDraw();
    }
    bool OnLevelScreen() const { return Game && Game->CurrentTScreen == GameScreen; }
    int gameType() const { return gameType_; }

private:
    starttest::StartupFolders folders_;
    plat::FakeClock* clock_ = nullptr;
    int gameType_ = 1;
};

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// In a copy of the process: the dump, the save into the folder, the dump after it.
void Checkpoint(const fs::path& folder) {
    fs::create_directories(folder);
    std::cout.flush();
    const pid_t pid = fork();
    if (pid == 0) {
        WriteFile(folder / "dump.txt", bwdtest::DumpText(bwdtest::DumpGameState()));
        // The player's file goes first: a save beside no player file is a new player's,
        // which gets no game file.
        const fs::path profiles = plat::ToUtf8(Game->ProfilePath);
        for (const auto& entry : fs::directory_iterator(profiles))
            if (entry.path().extension() == ".dat")
                fs::copy_file(entry.path(), folder / entry.path().filename());
        Game->ProfilePath = plat::FromUtf8(folder.string() + "/");
        if (currentProfile && currentProfile->savedata) {
            currentProfile->savedata->hasUnsavedGameplay = 1;
            SaveProfile();
        }
        WriteFile(folder / "saved.txt", bwdtest::DumpText(bwdtest::DumpGameState()));
        std::_Exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
}

std::string CheckpointName(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

int Play(const std::string& kept, int seed, const std::string& eventsFile, int every,
         const fs::path& out, int unseededAt) {
    const auto events = ReadEvents(eventsFile);
    if (events.empty()) return 2;
    Program program(kept, seed);
    size_t next = 0;
    uint32_t levelAt = 0;
    int checkpoint = 0;
    const uint32_t end = events.back().ms + 5;
    while (program.Now() < end) {
        program.Frame(events, next);
        if (!levelAt && program.OnLevelScreen()) levelAt = program.Now();
        if (levelAt && program.Now() >= levelAt + uint32_t(checkpoint) * uint32_t(every) * 1000) {
            if (checkpoint == unseededAt) {
                // One draw from a source no seed governs: the fault the comparison must find.
                std::random_device unseeded;
                plat::SeedRnd(int(unseeded() & 0x7fffffff));
            }
            Checkpoint(out / CheckpointName(checkpoint));
            ++checkpoint;
        }
    }
    WriteFile(out / "checkpoints.txt", std::to_string(checkpoint) + "\n");
    std::_Exit(0);
}

int Reload(const std::string& kept, int seed, const std::string& eventsFile,
           const fs::path& checkpoint) {
    const auto events = ReadEvents(eventsFile);
    Program program(kept, seed, checkpoint);
    size_t next = 0;
    // The title's input up to the level screen, then the level screen's start.
    for (int frames = 0; frames < 200000 && !program.OnLevelScreen(); ++frames)
        program.Frame(events, next);
    if (!program.OnLevelScreen()) return 3;
    // The level screen has played a tick or two of the checkpoint's game: load it once
    // more, as Continue does, and look at it before anything runs.
    if (LoadGameOfMode(program.gameType()) != TGameFileLoad::Loaded) return 4;
    const std::string loaded = bwdtest::DumpText(bwdtest::DumpGameState());
    WriteFile(checkpoint / "loaded.txt", loaded);
    fs::create_directories(checkpoint / "again");
    for (const auto& entry : fs::directory_iterator(checkpoint))
        if (entry.path().extension() == ".dat")
            fs::copy_file(entry.path(), checkpoint / "again" / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
    Game->ProfilePath = plat::FromUtf8((checkpoint / "again").string() + "/");
    currentProfile->savedata->hasUnsavedGameplay = 1;
    SaveProfile();
    // What was just saved, as the dump of the next load is compared with it.
    WriteFile(checkpoint / "again" / "saved.txt", bwdtest::DumpText(bwdtest::DumpGameState()));
    std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 5 && args[0] == "record")
            return Record(args[1], std::stoi(args[2]), std::stoi(args[3]), args[4]);
        if ((args.size() == 6 || args.size() == 7) && args[0] == "play")
            return Play(args[1], std::stoi(args[2]), args[3], std::stoi(args[4]), args[5],
                        args.size() == 7 ? std::stoi(args[6]) : -1);
        if (args.size() == 5 && args[0] == "reload")
            return Reload(args[1], std::stoi(args[2]), args[3], args[4]);
    } catch (const std::exception& e) {
        std::cerr << "bwd_replay: " << e.what() << "\n";
        return 2;
    }
    std::cerr << "usage: bwd_replay record KEPT SEED SECONDS EVENTS\n"
                 "       bwd_replay play KEPT SEED EVENTS EVERY OUT [UNSEEDED_AT]\n"
                 "       bwd_replay reload KEPT SEED EVENTS CHECKPOINT\n";
    return 2;
}
