// Stand-in for the record of the farm cat, which comes with the cat itself: until then it
// writes and reads nothing, so a farm saved with a cat does not come back with it. It goes
// when the cat lands.
#include "dize/objects/cat.h"

int TCat::Save(const plat::Ref<plat::Stream>&) {
    return 0;
}
int TCat::Load(const plat::Ref<plat::Stream>&) {
    return 0;
}
