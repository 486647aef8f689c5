// The scripted player: it starts the real program headless on the do-nothing back ends,
// steps its own loop one frame at a time on the fake clock (logic and drawing), begins a
// new game from the title and plays the campaign through its windows and stand-in
// screens, keeping its farm from level to level. It reads only what a player sees (the
// objects and their signs, the HUD's orders and clock, the carry bar, the money and seed
// gauges, the open windows) and acts only through pushed mouse and key events, at most
// one action a tick; it buys only through the shop's buttons and never uses spells,
// cheat words or the level jump.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bot {

// The name the player types on the title, under which the game keeps its files.
inline constexpr const char* kPlayerName = "Bot";

inline constexpr int kHumanPressMs = 800;
inline constexpr int kHumanQueue = 3;

// One level as the player lived it.
struct LevelResult {
    // "1.3"
    std::string level;
    bool won = false;
    // False in relaxed mode, whose clock does not run.
    bool timed = false;
    // Seconds left on the clock over the level's limit, when won in a timed level.
    double timeLeftShare = 0;
    int limitSeconds = 0;
    // The work the level's orders ask for, in seconds (the orders' unit times x counts).
    int workSeconds = 0;
    // The level's payment and, when won on the clock, the time bonus paid with it.
    int payment = 0;
    int timeBonus = 0;
    int moneyBefore = 0;
    int moneyAfter = 0;
    std::vector<std::string> bought;
    // Why the level was lost, empty when won.
    std::string reason;
    // Seconds of play from the start window's close to the level's end.
    double playSeconds = 0;
    // The longest stretch of play in which no order line was served: its length and start
    // (seconds into the level) and what the orders still wanted meanwhile.
    double longestWait = 0;
    double longestWaitFrom = 0;
    std::string waitedFor;
    // The game's own chance: the fields of a wanted crop a peacock ate (each loses its
    // growth and starts again from the seed), and of those the ones no other field of
    // the crop stood beside for the units wanted, whose loss the orders wait out.
    int wantedEaten = 0;
    int wantedEatenUnspared = 0;
    // The game's own chance too: seconds the heroine stood with nothing to do while an
    // order still wanted a feather that no peacock had shed yet (a peacock's walks to a
    // field to eat and to a spot to shed are drawn at random), or a crop a peacock ate in
    // the level (it grows again from the seed).
    double idleOnPeacocks = 0;
};

struct RunOptions {
    // The variants played one after the other by the same player (0 relaxed, 1 normal,
    // 2 expert, 4 extra), each from a new game begun on the title.
    std::vector<int> gameTypes{1};
    // Moves the fake clock's start, from which the program seeds its generator.
    int seed = 1;
    // The run stops once this level is won (chapter * 10 + level, 85 for the whole
    // campaign).
    int lastLevel = 85;
    // Per variant, the level after whose win that variant stops, in place of lastLevel.
    std::map<int, int> lastLevelOf;
    // Runs once a level's start window has opened, when the game has just saved its
    // files: the variant, the level (chapter * 10 + level) and the game's profile folder.
    // A text it gives stops the run with that failure.
    std::function<std::string(int gameType, int level, const std::string& profiles)> atStartWindow;
    // A kept game to continue instead of new games (see game_files.h), its path without
    // extension: its files in the fresh per-user folder, the title's "Continue", its
    // level played and the run stopped after it. Its name gives the variant and level.
    std::string continueFrom;
    // Runs after every tick of play (the farm in its playing state, the level's clock
    // started) with the seconds played of the level; true stops the run there, the
    // program still up, so that what the farm has grown to can be measured or kept.
    std::function<bool(double playSeconds)> whilePlaying;
    // Loose resource files laid over the archive's ("002.ini" -> contents).
    std::map<std::string, std::string> resourceFiles;
    // The tutorial step (1 to 41) at which the player presses the tutorial's skip
    // button; 0 follows every step.
    int skipTutorialAt = 0;
    // Draws through the real back end on the display DISPLAY names (sound and the
    // system's services stay do-nothing), for what is measured or looked at on screen.
    bool realDrawing = false;
    // Prints one line per level as it ends.
    bool verbose = false;
    // Runs once the program's platform and clock are installed, before it starts (the
    // replay test records the player's input from there).
    std::function<void()> afterPlatform;
    // Runs when the player sets the game's generator (kSetSeed) or clock (kSetClock)
    // itself rather than through input, with the value set, so that a recording of the
    // run can set them again at the same moment.
    static constexpr int kSetSeed = 0, kSetClock = 1;
    std::function<void(int what, int value)> whenSet;
    // A newcomer's pace in play: at most one press every kHumanPressMs and no click ahead
    // while her queue holds kHumanQueue targets. The full pace presses as the farm lets it.
    bool humanPace = false;
};

// One bonus sale between chapters, as the player sold it.
struct SaleResult {
    int sale = 0;
    // Units the campaign kept for the sale, and the takings it paid.
    int units = 0;
    int takings = 0;
    int bestRound = 0;
};

struct RunReport {
    std::string variant;
    int seed = 0;
    std::vector<LevelResult> levels;
    std::vector<SaleResult> sales;
    // A level was lost (the run stopped there), or the run broke off.
    bool lost = false;
    std::string failure;
    // The tutorial steps shown, each once, in the order they came.
    std::vector<int> tutorialSteps;
    double wallSeconds = 0;

    // The report's lines: one per level, one per bonus sale, and the stop with its reason.
    std::string Text() const;
    std::string LevelLine(const LevelResult& level) const;
    // The least share of time left over the timed levels won, 1 without any.
    double LeastMargin() const;
};

// One player in a fresh per-user folder of its own plays the variants in turn; one
// report per variant begun.
std::vector<RunReport> PlayCampaigns(const RunOptions& options);
// The same for one variant.
RunReport PlayCampaign(const RunOptions& options, int gameType);

const char* VariantName(int gameType);

}  // namespace bot
