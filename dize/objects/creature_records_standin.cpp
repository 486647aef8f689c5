// Stand-ins for the records of the rodent and the farm cat, which come with the creatures
// themselves: until then they write and read nothing, so a farm saved with rodents or a
// cat does not come back with them. Each goes when its creature lands.
#include "dize/objects/cat.h"
#include "dize/objects/rodent.h"

int TRodent::Save(const plat::Ref<plat::Stream>&) {
    return 0;
}
int TRodent::Load(const plat::Ref<plat::Stream>&) {
    return 0;
}
int TCat::Save(const plat::Ref<plat::Stream>&) {
    return 0;
}
int TCat::Load(const plat::Ref<plat::Stream>&) {
    return 0;
}
