// Stand-in for the rodent's start until the rodents themselves land: it only keeps the
// two waits its level gives it and stays waiting (state 0); it never runs in. Leaving
// the farm and its place in the list are as the rodents will have them.
#include "dize/farmplay.h"
#include "dize/objects/cat.h"
#include "dize/objects/rodent.h"
#include "dize/play_shell.h"

int TRodent::Init(int shortest, int longest) {
    minWait = shortest;
    maxWait = longest;
    rodentState = 0;
    return 0;
}

int TRodent::KillSelf() {
    const auto farm = TPlayShell::Farm();
    // The cat drops its quarry, whichever rodent it was after.
    if (farm && farm->cat) farm->cat->rodentTarget.reset();
    targetSoil.reset();
    if (farm && farm->rodents) farm->rodents->Remove(this);
    return 0;
}

int TRodent::GetRodentIndex() {
    const auto farm = TPlayShell::Farm();
    if (!farm || !farm->rodents) return -1;
    int i = 0;
    for (const auto& rodent : *farm->rodents) {
        if (rodent.get() == this) return i;
        ++i;
    }
    return -1;
}
