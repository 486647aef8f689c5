// Stand-ins for the rodent's start and its leaving until the rodents themselves land: it
// only keeps the two waits its level gives it and stays waiting (state 0), never runs
// in, and leaving only drops its field and its place in the controller's list.
#include "dize/objects/rodent.h"

#include "dize/farmplay.h"
#include "dize/objects/crop_field.h"
#include "dize/play_shell.h"

int TRodent::Init(int shortest, int longest) {
    minWait = shortest;
    maxWait = longest;
    rodentState = 0;
    return 0;
}

int TRodent::KillSelf() {
    targetSoil.reset();
    const auto farm = TPlayShell::Farm();
    if (farm && farm->rodents) farm->rodents->Remove(this);
    return 0;
}
