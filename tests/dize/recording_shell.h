// A test shell that also records what the farm's objects tell the play shell: the hints,
// the running level's calls (which goods it wants and whether its orders are complete
// are set by the test), the trophies' count of delivered goods, and the free mode's side
// quest (a stand-in that records the good and pays nothing).
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "tests/dize/farm_fixture.h"

namespace farmtest {

class RecordingShell : public TestShell {
public:
    using TestShell::TestShell;
    int StartEvent(int check) override {
        events.push_back(check);
        return 0;
    }
    int LevelGoalLeft(int product) override { return wanted.count(product) ? 1 : 0; }
    int LevelHarvestedItem(int product, float, float) override {
        delivered.push_back(product);
        return 0;
    }
    int LevelIsOrderCompleted() override { return ordersDone; }
    int TrophiesHarvestedItem(int product, int freeMode) override {
        trophies.emplace_back(product, freeMode);
        return 0;
    }
    int SideQuestHarvestedItem(int product) override {
        sideQuest.push_back(product);
        return 0;
    }
    std::vector<int> events, delivered, sideQuest;
    std::vector<std::pair<int, int>> trophies;
    std::set<int> wanted;
    int ordersDone = 0;
};

}  // namespace farmtest
