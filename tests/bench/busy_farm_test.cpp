// The busy farm the logic and frame benchmarks time, checked untimed: the stored farm
// holds what it is kept for, and its ticks (as BM_LogicTick runs them, generator seeded)
// end in the stored state dump (tests/bench/busy/normal-8.5.ticks.txt; BWD_UPDATE_GOLDEN=1
// writes it anew), so that a change made for speed that changes what the farm does is
// caught.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "campaign/game_play.h"
#include "dize/farmplay.h"
#include "dize/objects/cat.h"
#include "dize/objects/map_object.h"
#include "framework/logic_clock.h"
#include "frontend/game_screen.h"
#include "tests/bench/busy_farm.h"
#include "tests/bot/farm_bot.h"
#include "tests/replay/state_dump.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBusyFarm = fs::path(BWD_SOURCE_DIR) / "tests" / "bench" / "busy" / "normal-8.5";
// As the benchmarks begin: the customers' bar dropped in, then the busy moment.
constexpr double kSettleSeconds = 3;
// Ten seconds of play: the food spell acts, flights land, the heroine reaches targets.
constexpr int kTicks = 2000;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(BusyFarm, HoldsWhatItIsKeptForAndTicksToTheStoredState) {
    bool reached = false;
    bench::FarmCensus loaded;
    std::string dump;
    int queued = 0;
    bool detour = false;
    bot::RunOptions options;
    options.seed = 1;
    options.continueFrom = kBusyFarm.string();
    options.whilePlaying = [&](double playSeconds) {
        TFarmplay& farm = *gameplay->farmplay;
        if (!reached) loaded = bench::CountFarm(farm);
        reached = true;
        if (playSeconds < kSettleSeconds) return false;
        bench::StartBusyMoment(farm);
        queued = bench::CountFarm(farm).queued;
        for (int i = 0; i < kTicks; ++i) {
            Delta = 1.0f;
            GameScreen->Logic();
            detour = detour || bench::CountFarm(farm).detour;
        }
        // The last thing this run does: a dump writes save records.
        dump = bwdtest::DumpText(bwdtest::DumpGameState());
        return true;
    };
    const auto reports = bot::PlayCampaigns(options);
    ASSERT_TRUE(reached) << (reports.empty() ? "no run" : reports.front().failure);

    // The first tick after loading: the farm as it was kept.
    SCOPED_TRACE("loaded: " + std::to_string(loaded.fields) + " fields");
    EXPECT_GE(loaded.fields, 14);
    EXPECT_GE(loaded.withered, 1);
    EXPECT_GE(loaded.thirsty, 1);
    EXPECT_GE(loaded.ripe, 1);
    EXPECT_GE(loaded.sowing, 2);
    EXPECT_EQ(loaded.withRodent, 2);
    EXPECT_EQ(loaded.objects[TMapObject::objTypeMagicCloud], 1);
    const struct {
        int type, least;
    } animals[] = {{TMapObject::objTypeCow, 3},     {TMapObject::objTypeSheep, 3},
                   {TMapObject::objTypeChicken, 3}, {TMapObject::objTypePeacock, 2},
                   {TMapObject::objTypeFeather, 3}, {TMapObject::objTypeBarn, 1},
                   {TMapObject::objTypeWell, 1},    {TMapObject::objTypeCrates, 1},
                   {TMapObject::objTypeBroom, 1},   {TMapObject::objTypeMagicPowder, 1}};
    for (const auto& a : animals) EXPECT_GE(loaded.objects[a.type], a.least) << "type " << a.type;
    for (const int maker : {TMapObject::objTypePieMaker, TMapObject::objTypeIceCreamMaker,
                            TMapObject::objTypeSweaterMaker})
        EXPECT_EQ(loaded.producing[maker], 1) << "maker " << maker;
    EXPECT_EQ(loaded.catState, TCat::catStateWantsMilk);
    EXPECT_EQ(loaded.objects[TMapObject::objTypeCatObject], 1);
    EXPECT_GE(loaded.customers, 3);
    // Started after loading: her five targets, the first round an obstacle.
    EXPECT_EQ(queued, 5);
    EXPECT_TRUE(detour);

    const fs::path expected = kBusyFarm.string() + ".ticks.txt";
    const char* update = std::getenv("BWD_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") std::ofstream(expected, std::ios::binary) << dump;
    const std::string want = Read(expected);
    ASSERT_FALSE(want.empty()) << "no stored dump: run with BWD_UPDATE_GOLDEN=1";
    EXPECT_EQ(bwdtest::FirstDifference(bwdtest::ParseDump(want), bwdtest::ParseDump(dump)), "");
}

}  // namespace
