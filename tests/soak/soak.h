// The monkey soak: the real program on the fake clock, fed random input (clicks weighted
// to the buttons on show and to the farm, right clicks, Escape, Enter, Space, letters,
// the hot keys, F10, Alt+Enter, focus lost and regained, the window's close request) on
// the screen an entry reaches through the game's own flows. After every tick the game's
// state is checked against what must always hold; a tick that takes over a second of wall
// time, or a screen change that never completes, counts as a hang. When the game ends
// (a quit, the close request) a fresh process starts it again from the saved profile,
// which must load without an error message, and the monkey goes on there.
//
// Each stretch of play between two starts runs in a child process, so a crash is seen
// by the parent and reported with the seed that made it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace soak {

struct Entry {
    // "level-expert"
    const char* name;
    // A kept game of tests/bot/games (its files laid as the player's before the start),
    // or empty for a first start with no player.
    const char* kept;
    // What the entry does on the title before the monkey takes over.
    enum class Reach { Title, Continue, NewGame, Warp } reach;
    // NewGame: the mode begun (0 relaxed, 1 normal, 2 expert, 3 free); Warp: the index
    // of the campaign entry typed into the jump prompt.
    int arg = 0;
};

// Every entry, in the order of a whole soak.
const std::vector<Entry>& Entries();
const Entry* FindEntry(const std::string& name);

struct Options {
    int seed = 1;
    // Logic ticks (5 ms of game time each) over every start of the run.
    int ticks = 20000;
    // Recorded input of the first start ("ms kind data x y" lines, as the replay reads).
    std::filesystem::path events;
    // With a folder, the program draws on the display in DISPLAY and keeps one picture
    // of each screen (and level window) it reaches, named after it.
    std::filesystem::path shots;
    // No close request, no quit key: a run whose input is replayed ends only with it.
    bool noQuit = false;
    // Lines about each start and the screens reached, to the error stream.
    bool verbose = false;
};

struct Result {
    // Empty when the run held: otherwise the first fault, with the tick and the screen.
    std::string failure;
    int starts = 0;
    int ticks = 0;
    // The names of the screens (and level windows) reached, each once.
    std::vector<std::string> screens;
};

// The entry played for opts.ticks ticks, in a fresh per-user folder of its own.
Result Run(const Entry& entry, const Options& opts);

}  // namespace soak
