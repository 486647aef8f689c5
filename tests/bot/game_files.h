// Kept game files: byte copies of the game's own player file and game file, taken from
// the per-user folder when a level's start window has opened (the game saves there), so
// that a later player can continue the campaign at that level without playing up to it.
// A kept game "expert-3.2" is the pair expert-3.2.dat (the player file) and
// expert-3.2.sav (the game file of the mode); nothing else of the folder is needed for
// the title's "Continue".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "farm_bot.h"

namespace bot {

// Where the kept games of the CI test lie.
std::filesystem::path KeptGamesFolder();

struct KeptGame {
    // 0 relaxed, 1 normal, 2 expert, 3 free, 4 extra.
    int gameType = 1;
    // chapter * 10 + level
    int level = 0;

    // "expert-3.2"
    std::string Name() const;
    // "3.2"
    std::string LevelName() const;
    bool operator==(const KeptGame&) const = default;
};

// "expert-3.2" (or a path ending in it, with or without ".sav"); nullopt for any
// other name.
std::optional<KeptGame> ParseKeptGame(const std::string& name);
// The kept games in the folder, one per game file, in variant and level order.
std::vector<KeptGame> KeptGamesIn(const std::filesystem::path& folder);
// One level per chapter of the variant: the set the CI test keeps of expert.
std::vector<KeptGame> OneLevelPerChapter(int gameType);

// Copies the player's files of the mode from the profile folder into `to` under the
// game's name. Gives what went wrong, empty when both were copied.
std::string KeepGame(const std::filesystem::path& profiles, const std::string& player,
                     const KeptGame& game, const std::filesystem::path& to);
// Lays the kept game `from` (its path without extension) into an empty profile folder
// as the player's files. Gives what went wrong, empty when both are in place.
std::string LayKeptGame(const std::filesystem::path& from, const std::filesystem::path& profiles,
                        const std::string& player, int gameType);

// Plays the full runs from new games that reach the games and keeps each in `to` at its
// start window: relaxed first, in full, when expert or extra is wanted (relaxed unlocks
// them), then the variants in order, each up to its last kept level.
struct KeepRun {
    // One per variant played.
    std::vector<RunReport> reports;
    // The games whose start window the player did not reach; their old files, if any,
    // are left as they were.
    std::vector<KeptGame> missing;
};
KeepRun PlayAndKeep(const std::vector<KeptGame>& games, const std::filesystem::path& to, int seed);

}  // namespace bot
