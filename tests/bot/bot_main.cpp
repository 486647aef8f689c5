// The full run of the scripted player: each variant named on the command line (relaxed,
// normal, expert, extra) from a new game, once per seed, with the report printed. The
// exit status is 1 when a level is lost or a timed level is won with less than the
// margin left (25 % of the limit in normal, 20 % in expert, 15 % in extra, or --margin=F),
// 2 when an option cannot be read. --pace=human plays at a newcomer's pace (one press
// every 0.8 s at most, three targets queued at most), where a win is enough.
//
// With --keep=GAME (a kept game's name, "expert-3.2", or a variant for its one level per
// chapter) the full runs that reach the games are played instead, with the first seed,
// and the game's files are kept at those levels' start windows in --keep-in=DIR (the CI
// test's folder by default). With --continue=PATH (a kept game without extension) the
// player continues that game and plays its level.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bot_options.h"
#include "farm_bot.h"
#include "game_files.h"

namespace {

// The share of the limit a variant's levels are to be won with: the tighter the variant's
// clock for the work, the less. At the newcomer's pace a win is enough.
double VariantMargin(const std::string& variant, bool humanPace) {
    if (humanPace) return 0;
    if (variant == "normal") return 0.25;
    if (variant == "expert") return 0.20;
    return 0.15;
}

// Prints the reports; true when all were won with the margin (the given one, or else
// each variant's own).
bool Print(const std::vector<bot::RunReport>& reports, std::optional<double> given,
           bool humanPace = false) {
    bool passed = true;
    for (const bot::RunReport& report : reports) {
        const double margin = given ? *given : VariantMargin(report.variant, humanPace);
        std::printf("%s", report.Text().c_str());
        std::printf("  %s seed %d: %s, least margin %.0f %%, %.0f s wall\n", report.variant.c_str(),
                    report.seed, report.lost ? "LOST" : "all won", report.LeastMargin() * 100,
                    report.wallSeconds);
        std::fflush(stdout);
        if (report.lost || report.LeastMargin() < margin) passed = false;
    }
    return passed;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> variants;
    std::vector<int> seeds;
    std::vector<bot::KeptGame> keep;
    std::string keepIn = bot::KeptGamesFolder().string();
    std::string continueFrom;
    std::string keepAllIn;
    int lastLevel = 85;
    std::optional<double> margin;
    bool humanPace = false;
    bool usage = false;
    // An option whose value cannot be read exactly stops the run before it plays.
    auto bad = [&](const std::string& arg, const char* want) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], arg.c_str(), want);
        usage = true;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "relaxed")
            variants.push_back(0);
        else if (arg == "normal")
            variants.push_back(1);
        else if (arg == "expert")
            variants.push_back(2);
        else if (arg == "extra")
            variants.push_back(4);
        else if (arg.rfind("--seed=", 0) == 0) {
            const auto seed = bot::WholeNumber(std::string_view(arg).substr(7));
            if (seed && *seed >= 0)
                seeds.push_back(*seed);
            else
                bad(arg, "the seed is a whole number, 0 or more");
        } else if (arg.rfind("--last=", 0) == 0) {
            const auto last = bot::LevelOption(std::string_view(arg).substr(7));
            if (last)
                lastLevel = *last;
            else
                bad(arg, "the last level is chapter.level, 1.1 to 8.5");
        } else if (arg.rfind("--margin=", 0) == 0) {
            const auto share = bot::ShareOption(arg.substr(9));
            if (share)
                margin = *share;
            else
                bad(arg, "the margin is a share from 0 to 1, such as 0.25");
        } else if (arg == "--pace=human") {
            humanPace = true;
        } else if (arg == "--pace=full") {
            humanPace = false;
        } else if (arg.rfind("--keep-in=", 0) == 0)
            keepIn = arg.substr(10);
        else if (arg.rfind("--keep-all-in=", 0) == 0) {
            keepAllIn = arg.substr(14);
            if (keepAllIn.empty()) bad(arg, "the folder to keep every level's game in");
        } else if (arg.rfind("--continue=", 0) == 0)
            continueFrom = arg.substr(11);
        else if (arg.rfind("--keep=", 0) == 0) {
            const std::string name = arg.substr(7);
            bool variant = false;
            for (int gameType : {0, 1, 2, 4}) {
                if (name != bot::VariantName(gameType)) continue;
                for (const auto& game : bot::OneLevelPerChapter(gameType)) keep.push_back(game);
                variant = true;
            }
            // Free mode has no levels whose start windows a game could be kept at.
            const auto game = bot::ParseKeptGame(name);
            const bool keepable = game && game->gameType != 3;
            if (keepable) keep.push_back(*game);
            if (!variant && !keepable) bad(arg, "not a variant nor a kept game such as expert-3.2");
        } else {
            bad(arg, "not an option of the player");
        }
    }
    // Every level is kept from a full run, not from the runs of the other two ways.
    if (!keepAllIn.empty() && (!keep.empty() || !continueFrom.empty())) {
        std::fprintf(
            stderr,
            "%s: --keep-all-in keeps the games of a full run, with no --keep or --continue\n",
            argv[0]);
        usage = true;
    }
    if (usage) {
        std::fprintf(stderr,
                     "usage: %s VARIANT... [--seed=N]... [--last=C.L] [--margin=F] "
                     "[--pace=human|full]\n"
                     "       %s VARIANT... --keep-all-in=DIR [--seed=N]... [--last=C.L]\n"
                     "       %s --keep=VARIANT|VARIANT-C.L... [--keep-in=DIR] [--seed=N]\n"
                     "       %s --continue=DIR/VARIANT-C.L [--seed=N]... [--margin=F]\n",
                     argv[0], argv[0], argv[0], argv[0]);
        return 2;
    }
    if (variants.empty()) variants = {0, 1, 2, 4};
    if (seeds.empty()) seeds = {1, 2, 3};
    bool failed = false;
    if (!keep.empty()) {
        // Only the files count here: a level lost after its start window was kept is
        // the playing's business, not the keeping's.
        const bot::KeepRun run = bot::PlayAndKeep(keep, keepIn, seeds.front());
        Print(run.reports, margin);
        for (const auto& game : run.missing) {
            std::printf("  not kept: %s (its start window was not reached)\n", game.Name().c_str());
            failed = true;
        }
        for (const auto& game : keep) {
            if (std::find(run.missing.begin(), run.missing.end(), game) == run.missing.end())
                std::printf("  kept: %s/%s.dat, .sav\n", keepIn.c_str(), game.Name().c_str());
        }
    } else if (!continueFrom.empty()) {
        for (int seed : seeds) {
            bot::RunOptions options;
            options.seed = seed;
            options.continueFrom = continueFrom;
            options.humanPace = humanPace;
            options.verbose = true;
            failed = !Print(bot::PlayCampaigns(options), margin, humanPace) || failed;
        }
    } else {
        for (int seed : seeds) {
            bot::RunOptions options;
            options.gameTypes = variants;
            options.seed = seed;
            options.lastLevel = lastLevel;
            options.humanPace = humanPace;
            options.verbose = true;
            if (!keepAllIn.empty() && seed == seeds.front()) {
                options.atStartWindow = [keepAllIn](int gameType, int level,
                                                    const std::string& profiles) {
                    return bot::KeepGame(profiles, bot::kPlayerName, {gameType, level}, keepAllIn);
                };
            }
            failed = !Print(bot::PlayCampaigns(options), margin, humanPace) || failed;
        }
    }
    std::printf("%s\n", failed ? "FAILED" : "PASSED");
    return failed ? 1 : 0;
}
