// Stand-ins for the farm map's operations that come with later parts (digging, sowing,
// removing, clouds and prices). Each does nothing and answers 0 or none, except `RemoveObject`,
// which the map's own pass relies on: it takes the object out of the store and lays the farm out
// again. Each goes when its part lands.
#include "dize/dize_map.h"

int TDizeMap::AddShovel(int, int) {
    return 0;
}
int TDizeMap::SowPlant(int, int, int) {
    return 0;
}

int TDizeMap::RemoveObject(const TMapObjectRef& obj) {
    if (!InStore(obj)) return 0;
    mapObjects->Remove(obj->key);
    --mapCount;
    const bool light =
        obj->objType == TMapObject::objTypeFeather || obj->objType == TMapObject::objTypeMagicCloud;
    UpdateMapLayout(light ? 0 : 1);
    return 0;
}

int TDizeMap::RemoveAssiciatedItems(const TMapObjectRef&) {
    return 0;
}
int TDizeMap::DisableAllClouds() {
    return 0;
}
int TDizeMap::DeleteObjectAtScreenPosition(float, float) {
    return 0;
}
int TDizeMap::GetObjectPrice(int) {
    return 0;
}
