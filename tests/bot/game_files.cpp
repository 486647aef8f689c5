/*
 * Keeps and restores pairs of player file and game file, and plays the campaigns that produce
 * them. PlayAndKeep groups the wanted games into players and hands each run a callback, which
 * calls KeepGame whenever a wanted level's start window opens. LayKeptGame copies such a pair back
 * the other way, under the player's file names. Both copy through CopyOne and report failure as
 * text, an empty string meaning success. The names that KeptGame::Name builds are the ones
 * ParseKeptGame reads back, so the two have to change together.
 */
#include "game_files.h"

#include <algorithm>
#include <map>
#include <memory>
#include <system_error>

#include "campaign/save_data.h"

namespace bot {
namespace fs = std::filesystem;

namespace {

constexpr int kGameTypes[] = {0, 1, 2, 3, 4};

// The game file's suffix of a mode as the game names its files ("_e"), empty for none.
std::string SuffixOf(int gameType) {
    return plat::ToUtf8(GameFileSuffix(gameType));
}

std::string CopyOne(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (!fs::is_regular_file(from, error)) return from.string() + " is not there";
    // Whole or not at all: a test may be reading the kept file while it is made anew.
    const fs::path part = to.string() + ".part";
    // The error_code overloads report failure without throwing. The part file lies beside the
    // target, so the rename stays within one folder and replaces an older copy in one step.
    fs::copy_file(from, part, fs::copy_options::overwrite_existing, error);
    if (!error) fs::rename(part, to, error);
    if (error)
        return "cannot copy " + from.string() + " to " + to.string() + ": " + error.message();
    return {};
}

}  // namespace

fs::path KeptGamesFolder() {
    return fs::path(BWD_SOURCE_DIR) / "tests" / "bot" / "games";
}

std::string KeptGame::LevelName() const {
    return std::to_string(level / 10) + "." + std::to_string(level % 10);
}

std::string KeptGame::Name() const {
    return std::string(VariantName(gameType)) + "-" + LevelName();
}

std::optional<KeptGame> ParseKeptGame(const std::string& name) {
    std::string stem = fs::path(name).filename().string();
    // Only ".sav" may be cut off: to fs::path the bare name "expert-3.2" has the extension ".2",
    // and dropping that would lose the level.
    if (fs::path(stem).extension() == ".sav") stem = fs::path(stem).stem().string();
    const auto dash = stem.rfind('-');
    if (dash == std::string::npos) return std::nullopt;
    const std::string level = stem.substr(dash + 1);
    if (level.size() != 3 || level[1] != '.' || level[0] < '1' || level[0] > '8' ||
        level[2] < '1' || level[2] > '5')
        return std::nullopt;
    for (int gameType : kGameTypes) {
        // The whole text before the last dash must equal the variant's name, not just begin with
        // it. For "3.2" the digits give 3 * 10 + 2 = 32.
        if (stem.compare(0, dash, VariantName(gameType)) == 0)
            return KeptGame{gameType, (level[0] - '0') * 10 + (level[2] - '0')};
    }
    return std::nullopt;
}

std::vector<KeptGame> KeptGamesIn(const fs::path& folder) {
    std::vector<KeptGame> games;
    std::error_code error;
    // A folder that cannot be opened gives an empty list, as the iterator then starts at its end.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".sav") continue;
        if (const auto game = ParseKeptGame(entry.path().string())) games.push_back(*game);
    }
    std::sort(games.begin(), games.end(), [](const KeptGame& a, const KeptGame& b) {
        return std::pair(a.gameType, a.level) < std::pair(b.gameType, b.level);
    });
    return games;
}

std::vector<KeptGame> OneLevelPerChapter(int gameType) {
    // A different place in each chapter, so that the first, middle and last levels of a
    // chapter are all continued from somewhere; 8.5 is the campaign's last level.
    constexpr int kLevels[] = {13, 24, 35, 42, 53, 64, 75, 85};
    std::vector<KeptGame> games;
    for (int level : kLevels) games.push_back({gameType, level});
    return games;
}

std::string KeepGame(const fs::path& profiles, const std::string& player, const KeptGame& game,
                     const fs::path& to) {
    const std::string suffix = SuffixOf(game.gameType);
    if (suffix.empty()) return "no game file for mode " + std::to_string(game.gameType);
    std::error_code error;
    fs::create_directories(to, error);
    const fs::path base = to / game.Name();
    // The extension is appended to the string because replace_extension would turn "expert-3.2"
    // into "expert-3.dat". The game file follows only once the player file is copied.
    std::string problem = CopyOne(profiles / (player + ".dat"), base.string() + ".dat");
    if (problem.empty())
        problem = CopyOne(profiles / (player + suffix + ".sav"), base.string() + ".sav");
    return problem;
}

// The mode comes from gameType alone and is not checked against the name in `from`, so the caller
// must pass the mode the game was kept in.
std::string LayKeptGame(const fs::path& from, const fs::path& profiles, const std::string& player,
                        int gameType) {
    const std::string suffix = SuffixOf(gameType);
    if (suffix.empty()) return "no game file for mode " + std::to_string(gameType);
    std::error_code error;
    fs::create_directories(profiles, error);
    std::string problem = CopyOne(from.string() + ".dat", profiles / (player + ".dat"));
    if (problem.empty())
        problem = CopyOne(from.string() + ".sav", profiles / (player + suffix + ".sav"));
    return problem;
}

KeepRun PlayAndKeep(const std::vector<KeptGame>& games, const fs::path& to, int seed) {
    std::map<int, int> last;
    // A new map entry starts at 0, so the first level always wins; 13 and then 42 of one mode
    // leave 42.
    for (const KeptGame& game : games)
        last[game.gameType] = std::max(last[game.gameType], game.level);
    // One player begins expert and extra only once relaxed has unlocked them: that
    // player plays relaxed in full first. Relaxed and normal are each played by a player
    // of their own otherwise, so that their files hold nothing of another variant.
    std::vector<std::vector<int>> players;
    if (last.count(2) || last.count(4)) {
        // Relaxed runs to 8.5 here even if only an earlier relaxed level, or none, is wanted.
        last[0] = 85;
        players.push_back({0});
        for (int gameType : {2, 4})
            if (last.count(gameType)) players.back().push_back(gameType);
    } else if (last.count(0)) {
        players.push_back({0});
    }
    if (last.count(1)) players.push_back({1});
    // Shared so that every copy of the callback adds to the same list, which is still readable
    // after the runs.
    auto kept = std::make_shared<std::vector<KeptGame>>();
    KeepRun run;
    for (const auto& variants : players) {
        RunOptions options;
        options.seed = seed;
        options.verbose = true;
        options.gameTypes = variants;
        for (int gameType : variants) options.lastLevelOf[gameType] = last[gameType];
        options.atStartWindow = [games, to, kept](int gameType, int level,
                                                  const std::string& profiles) -> std::string {
            const KeptGame here{gameType, level};
            if (std::find(games.begin(), games.end(), here) == games.end()) return {};
            const std::string problem = KeepGame(profiles, kPlayerName, here, to);
            if (problem.empty()) kept->push_back(here);
            return problem;
        };
        for (RunReport& report : PlayCampaigns(options)) run.reports.push_back(std::move(report));
    }
    // A game enters the kept list only after both its files were copied, so one whose copy failed
    // counts as missing too.
    for (const KeptGame& game : games)
        if (std::find(kept->begin(), kept->end(), game) == kept->end()) run.missing.push_back(game);
    return run;
}

}  // namespace bot
