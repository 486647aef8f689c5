// The busy late-game farm of the benchmarks: a farm the scripted player has grown, filled
// up through the map's, the objects' and the play controller's own operations to what a
// full chapter-8 farm holds at once.
#pragma once

#include <functional>
#include <map>
#include <string>

class TFarmplay;

namespace bench {

// Adds what the farm lacks and sets it going: 16 crop fields, one under a magic cloud,
// three run dry and withered, one thirsty, two ripe, two being sown, the rest growing;
// 3 cows, 3 sheep, 3 chickens, 2 peacocks and 3 feathers on the ground; the pie,
// ice-cream and sweater makers with their stock in, and the cauldron; the well, the
// crates, the broom stand and the powder jar; four rodents running in one after another.
// Gives what could not be made, empty when all was.
std::string FillBusyFarm(TFarmplay& farm);

// Runs the farm with `tick` (one tick of the level screen) until the moment the stored
// farm is kept: two fields with a rodent eating, the farm cat after one of them or
// waiting for milk (one creature: it cannot be both); two fields are sown last, their
// sowing under way. Gives what did not come about, empty when all did.
std::string BringAboutBusyMoment(TFarmplay& farm, const std::function<void()>& tick);

// What no saved game holds, started where the benchmarks begin: five targets in the
// heroine's queue, the first behind an obstacle she walks round; two goods on their way
// into the barn and a third flying from its field into the carry bar (all three slots
// taken), three equal goods landed in the barn (a customer's delivery flying to the HUD
// and the combo's bonus) and the food spell's pictures spiralling into the cat waiting
// for milk (into a cow when she is not there).
void StartBusyMoment(TFarmplay& farm);

// What the farm holds, counted.
struct FarmCensus {
    // Map objects by type code.
    std::map<int, int> objects;
    // Makers (pie, ice cream, sweater, cauldron) producing, by type code.
    std::map<int, int> producing;
    int fields = 0, withered = 0, thirsty = 0, ripe = 0, sowing = 0, withRodent = 0;
    int rodents = 0, catState = -1, farmMode = -1;
    int heroineState = -1, queued = 0;
    bool detour = false;
    int customers = 0;
};
FarmCensus CountFarm(const TFarmplay& farm);

// One line of what the farm holds, for the benchmark's log.
std::string DescribeFarm(const TFarmplay& farm);

}  // namespace bench
