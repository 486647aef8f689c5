// The busy farms the logic and frame benchmarks time, checked untimed: each stored farm
// (normal mode, and free mode with its order running) holds what it is kept for, and its
// ticks (as BM_LogicTick runs them, generator seeded) end in the stored state dump beside
// it (tests/bench/busy/*.ticks.txt; BWD_UPDATE_GOLDEN=1 writes them anew), so that a
// change made for speed that changes what the farm does is caught.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "campaign/game_play.h"
#include "dize/farmplay.h"
#include "dize/objects/cat.h"
#include "dize/objects/map_object.h"
#include "dize/side_quest.h"
#include "framework/animation.h"
#include "framework/logic_clock.h"
#include "frontend/game_screen.h"
#include "tests/bench/busy_farm.h"
#include "tests/bot/farm_bot.h"
#include "tests/replay/state_dump.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBusyFolder = fs::path(BWD_SOURCE_DIR) / "tests" / "bench" / "busy";
// As the benchmarks begin: the customers' bar dropped in, then the busy moment.
constexpr double kSettleSeconds = 3;
// Ten seconds of play: the food spell acts, flights land, the heroine reaches targets.
constexpr int kTicks = 2000;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int Of(const std::map<int, int>& counts, int key) {
    const auto found = counts.find(key);
    return found == counts.end() ? 0 : found->second;
}

// A stored farm continued as BM_LogicTick continues it.
struct BusyRun {
    bool reached = false;
    std::string failure;
    // The first tick after loading: the farm as it was kept.
    bench::FarmCensus loaded;
    std::shared_ptr<TSideQuest> sideQuest;
    // Started after loading.
    int queued = 0;
    bool detour = false;
    std::string dump;
};

BusyRun RunStoredFarm(const fs::path& kept) {
    BusyRun run;
    bot::RunOptions options;
    options.seed = 1;
    options.continueFrom = kept.string();
    options.whilePlaying = [&](double playSeconds) {
        TFarmplay& farm = *gameplay->farmplay;
        if (!run.reached) {
            run.loaded = bench::CountFarm(farm);
            run.sideQuest = farm.sideQuest;
        }
        run.reached = true;
        if (playSeconds < kSettleSeconds) return false;
        bench::StartBusyMoment(farm);
        run.queued = bench::CountFarm(farm).queued;
        for (int i = 0; i < kTicks; ++i) {
            Delta = 1.0f;
            GameScreen->Logic();
            run.detour = run.detour || bench::CountFarm(farm).detour;
        }
        // The last thing this run does: a dump writes save records.
        run.dump = bwdtest::DumpText(bwdtest::DumpGameState());
        return true;
    };
    const auto reports = bot::PlayCampaigns(options);
    run.failure = reports.empty() ? "no run" : reports.front().failure;
    return run;
}

// What both stored farms hold, and what starts after loading.
void ExpectBusyFarm(const BusyRun& run) {
    const bench::FarmCensus& loaded = run.loaded;
    SCOPED_TRACE("loaded: " + std::to_string(loaded.fields) + " fields");
    EXPECT_GE(loaded.fields, 14);
    EXPECT_GE(loaded.withered, 1);
    EXPECT_GE(loaded.thirsty, 1);
    EXPECT_GE(loaded.ripe, 1);
    EXPECT_GE(loaded.sowing, 2);
    EXPECT_EQ(loaded.withRodent, 2);
    EXPECT_EQ(Of(loaded.objects, TMapObject::objTypeMagicCloud), 1);
    const struct {
        int type, least;
    } animals[] = {{TMapObject::objTypeCow, 3},     {TMapObject::objTypeSheep, 3},
                   {TMapObject::objTypeChicken, 3}, {TMapObject::objTypePeacock, 2},
                   {TMapObject::objTypeFeather, 3}, {TMapObject::objTypeBarn, 1},
                   {TMapObject::objTypeWell, 1},    {TMapObject::objTypeCrates, 1},
                   {TMapObject::objTypeBroom, 1},   {TMapObject::objTypeMagicPowder, 1}};
    for (const auto& a : animals)
        EXPECT_GE(Of(loaded.objects, a.type), a.least) << "type " << a.type;
    for (const int maker : {TMapObject::objTypePieMaker, TMapObject::objTypeIceCreamMaker,
                            TMapObject::objTypeSweaterMaker})
        EXPECT_EQ(Of(loaded.producing, maker), 1) << "maker " << maker;
    // Her five targets, the first round an obstacle.
    EXPECT_EQ(run.queued, 5);
    EXPECT_TRUE(run.detour);
}

// The ticks end in the stored state dump beside the stored farm.
void ExpectStoredTicks(const fs::path& kept, const std::string& dump) {
    const fs::path expected = kept.string() + ".ticks.txt";
    const char* update = std::getenv("BWD_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") std::ofstream(expected, std::ios::binary) << dump;
    const std::string want = Read(expected);
    ASSERT_FALSE(want.empty()) << "no stored dump: run with BWD_UPDATE_GOLDEN=1";
    EXPECT_EQ(bwdtest::FirstDifference(bwdtest::ParseDump(want), bwdtest::ParseDump(dump)), "");
}

// The stored farm `name`: what both hold, what this one holds of its own, then its ticks.
void CheckStoredFarm(const char* name, const std::function<void(const BusyRun&)>& ownChecks) {
    const fs::path kept = kBusyFolder / name;
    const BusyRun run = RunStoredFarm(kept);
    ASSERT_TRUE(run.reached) << run.failure;
    ExpectBusyFarm(run);
    ownChecks(run);
    ExpectStoredTicks(kept, run.dump);
}

TEST(BusyFarm, HoldsWhatItIsKeptForAndTicksToTheStoredState) {
    CheckStoredFarm("normal-8.5", [](const BusyRun& run) {
        // The farm cat is the cat waiting for milk; three customers on the HUD.
        EXPECT_EQ(run.loaded.catState, TCat::catStateWantsMilk);
        EXPECT_EQ(Of(run.loaded.objects, TMapObject::objTypeCatObject), 1);
        EXPECT_GE(run.loaded.customers, 3);
        EXPECT_EQ(run.sideQuest, nullptr);
    });
}

TEST(BusyFarm, InFreeModeHoldsTheSameWithItsOrderRunning) {
    CheckStoredFarm("free-8.5", [](const BusyRun& run) {
        // The farm cat after a rodent; the taken order on its clock, with goods to deliver.
        EXPECT_EQ(run.loaded.catState, TCat::catStateRunning);
        ASSERT_NE(run.sideQuest, nullptr);
        EXPECT_EQ(run.sideQuest->questState, TSideQuest::questStatePlayingQuest);
        ASSERT_NE(run.sideQuest->quest, nullptr);
        const TQuest& order = *run.sideQuest->quest;
        EXPECT_EQ(order.finished, 0);
        ASSERT_NE(order.currTime, nullptr);
        EXPECT_EQ(order.currTime->Active, 1);
        int wanted = 0;
        for (const TQuestCount& line : order.numGoods) wanted += line.count;
        EXPECT_GT(wanted, 0);
    });
}

}  // namespace
