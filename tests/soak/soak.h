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
    // Before the monkey, a round of the level's windows (start, shop, spell book, the
    // pause menu with its tips and options) and the screens the pause menu leads to (the
    // trophy room, the ranking), each left to stand still: for the drawn pass's pictures.
    bool tour = false;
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

// Where a game is cut off by SIGKILL: a few seconds into the level's play, or inside the
// save its start window makes: the player file written but not yet in its place, or the
// game file cut in its bytes (after the new player file and the game file's ".bak").
enum class Kill { MidPlay, InPlayerFile, InGameFile };

struct Resumed {
    // Empty when the game came back: the title without a message, Continue into the level.
    std::string failure;
    // The unfinished save's temporary file the kill left in the profile folder, if any,
    // and what the continued game's start left of it.
    std::string leftover, leftoverAfter;
    // The level ("6.4") and the money of the last save before the kill, the level's start
    // (the one cut, or the one before a kill mid-play), and after Continue.
    std::string levelSaved, levelAfter;
    int moneySaved = -1, moneyAfter = -1;
    // The screens (and level windows) the continued game reached.
    std::vector<std::string> screens;
    // What the continued game's start said (only the settings file's rebuild may be).
    std::vector<std::string> said;
};

// A Continue entry's game, reached by its flow in one process and killed there by this
// one with SIGKILL; then a fresh process starts from the per-user folder as it was left
// and continues the game. With opts.shots the continued game draws, and its screens are
// pictured.
Resumed KillAndContinue(const Entry& entry, Kill kill, const Options& opts);

}  // namespace soak
