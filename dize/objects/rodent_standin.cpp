// Stand-in for the rodent's start until the rodents themselves land: it only keeps the
// two waits its level gives it and stays waiting (state 0); it never runs in.
#include "dize/objects/rodent.h"

int TRodent::Init(int shortest, int longest) {
    minWait = shortest;
    maxWait = longest;
    rodentState = 0;
    return 0;
}
