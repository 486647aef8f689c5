// Stand-ins for the farm map's record, which comes with a later part: each does nothing
// and answers 0. Each goes when its part lands.
#include "dize/dize_map.h"

int TDizeMap::Save(const plat::Ref<plat::Stream>&) {
    return 0;
}
int TDizeMap::Load(const plat::Ref<plat::Stream>&) {
    return 0;
}
int TDizeMap::LoadObject(const plat::Ref<plat::Stream>&, int, const String&) {
    return 0;
}
