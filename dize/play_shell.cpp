/*
 * Gives the farm its way to the installed shell's farm, windows and running level, answering null,
 * 0 or an empty level where one is absent. The order calls go through the virtual RunningLevel().
 */
#include "dize/play_shell.h"

#include "dize/running_level.h"

std::shared_ptr<TPlayShell> TPlayShell::Current;

std::shared_ptr<TFarmplay> TPlayShell::Farm() {
    return Current ? Current->Farmplay() : nullptr;
}

TPlayWindow* TPlayShell::WindowOf(Window which) {
    return Current ? Current->GetWindow(which) : nullptr;
}

TRunningLevel& TPlayShell::Level() {
    // One object serves all callers, so a change made to it through the returned reference would
    // persist.
    static TRunningLevel empty;
    TRunningLevel* level = Current ? Current->RunningLevel() : nullptr;
    return level ? *level : empty;
}

int TPlayShell::LevelGoalLeft(int product) {
    TRunningLevel* level = RunningLevel();
    return level ? level->GoalLeft(product) : 0;
}

int TPlayShell::LevelHarvestedItem(int product, float x, float y) {
    TRunningLevel* level = RunningLevel();
    return level ? level->HarvestedItem(product, x, y) : 0;
}

int TPlayShell::LevelIsOrderCompleted() {
    TRunningLevel* level = RunningLevel();
    return level ? level->IsOrderCompleted() : 0;
}
