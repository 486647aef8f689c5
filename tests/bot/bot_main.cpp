// The full run of the scripted player: each variant named on the command line (relaxed,
// normal, expert, extra) from a new game, once per seed, with the report printed. The
// exit status is 1 when a level is lost or a timed level is won with less than the
// margin left.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "farm_bot.h"

int main(int argc, char** argv) {
    std::vector<int> variants;
    std::vector<int> seeds;
    int lastLevel = 85;
    double margin = 0.15;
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
        else if (arg.rfind("--seed=", 0) == 0)
            seeds.push_back(std::atoi(arg.c_str() + 7));
        else if (arg.rfind("--last=", 0) == 0)
            lastLevel = std::atoi(arg.c_str() + 7);
        else if (arg.rfind("--margin=", 0) == 0)
            margin = std::atof(arg.c_str() + 9);
        else {
            std::fprintf(stderr, "usage: %s VARIANT... [--seed=N]... [--last=CL] [--margin=F]\n",
                         argv[0]);
            return 2;
        }
    }
    if (variants.empty()) variants = {0, 1, 2, 4};
    if (seeds.empty()) seeds = {1, 2, 3};
    bool failed = false;
    for (int seed : seeds) {
        bot::RunOptions options;
        options.gameTypes = variants;
        options.seed = seed;
        options.lastLevel = lastLevel;
        options.verbose = true;
        for (const bot::RunReport& report : bot::PlayCampaigns(options)) {
            std::printf("%s", report.Text().c_str());
            std::printf("  %s seed %d: %s, least margin %.0f %%, %.0f s wall\n",
                        report.variant.c_str(), seed, report.lost ? "LOST" : "all won",
                        report.LeastMargin() * 100, report.wallSeconds);
            std::fflush(stdout);
            if (report.lost || report.LeastMargin() < margin) failed = true;
        }
    }
    std::printf("%s\n", failed ? "FAILED" : "PASSED");
    return failed ? 1 : 0;
}
