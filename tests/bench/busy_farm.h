// The busy late-game farm of the benchmarks: a farm the scripted player has grown, filled
// up through the map's and the play controller's own operations to what a full chapter-8
// farm holds at once.
#pragma once

#include <string>

class TFarmplay;

namespace bench {

// Adds what the farm lacks: at least 14 crop fields, all sown, one under a magic cloud;
// 3 cows, 3 sheep, 3 chickens, 2 peacocks and 3 feathers on the ground; the pie,
// ice-cream and sweater makers and the cauldron; two rodents about to run in; five
// targets in the heroine's queue. Gives what could not be placed, empty when all was.
std::string FillBusyFarm(TFarmplay& farm);

// What no saved game holds, started where the benchmark begins: three goods harvested
// from three fields in flight into the carry bar, each with its flight effect.
void StartBusyMoment(TFarmplay& farm);

// One line of what the farm holds, for the benchmark's log.
std::string DescribeFarm(const TFarmplay& farm);

}  // namespace bench
