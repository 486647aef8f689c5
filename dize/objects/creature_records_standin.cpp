// Stand-in for the record of the rodent, which comes with the rodents themselves: until
// then it writes and reads nothing, so a farm saved with rodents does not come back with
// them. It goes when the rodents land.
#include "dize/objects/rodent.h"

int TRodent::Save(const plat::Ref<plat::Stream>&) {
    return 0;
}
int TRodent::Load(const plat::Ref<plat::Stream>&) {
    return 0;
}
