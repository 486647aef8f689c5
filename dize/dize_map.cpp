/*
 * Fills the farm's object store and steps what is in it. AddObject picks the factory for a type
 * code, the object enters the store under a key made from mapCountUnique, and Logic and LogicMove
 * then walk over a snapshot of the store. The two counters differ: mapCount is the number of
 * objects, while mapCountUnique only supplies keys and runs ahead as objects leave. When it
 * reaches the key limit, RenumberKeys packs the keys together again.
 */
#include "dize/dize_map.h"

#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/objects/objects.h"
#include "dize/play_shell.h"
#include "framework/string_helpers.h"
#include "platform/core/string_util.h"

// The zeros make text order equal creation order: 42 gives "0042", while unpadded "10" would sort
// before "9". The counter is not advanced here.
String TDizeMap::NextKey() const {
    return ccPadWithZeros(plat::IntToString(mapCountUnique), 4);
}

// Compares the object as well as the key, because after a renumbering the old key of a removed
// object may belong to another one.
bool TDizeMap::InStore(const TMapObjectRef& obj) const {
    return obj && mapObjects && mapObjects->ValueForKey(obj->key) == obj;
}

TDizeMap::ObjectList TDizeMap::StoreSnapshot() const {
    return mapObjects ? mapObjects->Values() : ObjectList{};
}

// The object must not be null. The caller has to advance mapCountUnique afterwards, or the next
// object would get the same key.
TMapObjectRef TDizeMap::Insert(const TMapObjectRef& obj) {
    obj->key = NextKey();
    if (!mapObjects) mapObjects = std::make_shared<ObjectMap>();
    mapObjects->Insert(obj->key, obj);
    return obj;
}

// Keys "0004", "0250" and "9999" become "0000", "0001" and "0002", with the counter at 3, so the
// order is kept. The store is a new one, so a step pass under way notices the change and checks
// its remaining objects one by one.
void TDizeMap::RenumberKeys() {
    const ObjectList objects = StoreSnapshot();
    mapObjects = std::make_shared<ObjectMap>();
    mapCountUnique = 0;
    for (const auto& obj : objects) {
        Insert(obj);
        ++mapCountUnique;
    }
    mapCount = static_cast<int>(objects.size());
    // Only the running farm's own map may do this, since the farm's references point into that
    // map's store.
    if (const auto farm = TPlayShell::Farm(); farm && farm->map.get() == this) {
        farm->DropReferencesOutsideStore();
    }
}

TMapObjectRef TDizeMap::AddObject(int type, float mx, float my, int dig) {
    // Done before the factory runs, so that the new object's key comes from the fresh range.
    if (mapCountUnique >= kKeyLimit || mapCountUnique < 0) RenumberKeys();
    TMapObjectRef obj;
    switch (type) {
        case TMapObject::objTypeSoil:
            obj = AddSoil(mx, my, dig);
            break;
        case TMapObject::objTypeMagicCloud:
            obj = AddMagicCloud(mx, my);
            break;
        case TMapObject::objTypeMagicPowder:
            obj = AddMagicPowder(mx, my);
            break;
        case TMapObject::objTypeCow:
            obj = AddCow(mx, my);
            break;
        case TMapObject::objTypeChicken:
            obj = AddChicken(mx, my);
            break;
        case TMapObject::objTypeSheep:
            obj = AddSheep(mx, my);
            break;
        case TMapObject::objTypePeacock:
            obj = AddPeacock(mx, my);
            break;
        case TMapObject::objTypeBarn:
            obj = AddBarn(mx, my);
            break;
        case TMapObject::objTypeWell:
            obj = AddWell(mx, my);
            break;
        case TMapObject::objTypeCrates:
            obj = AddCrates(mx, my);
            break;
        case TMapObject::objTypeIceCreamMaker:
            obj = AddIceCreamMaker(mx, my);
            break;
        case TMapObject::objTypeSweaterMaker:
            obj = AddSweaterMaker(mx, my);
            break;
        case TMapObject::objTypePieMaker:
            obj = AddPieMaker(mx, my);
            break;
        case TMapObject::objTypeCaldron:
            obj = AddCaldron(mx, my);
            break;
        case TMapObject::objTypeCatObject:
            obj = AddCat(mx, my);
            break;
        case TMapObject::objTypeFeather:
            obj = AddFeather(mx, my);
            break;
        case TMapObject::objTypeBroom:
            obj = AddBroom(mx, my);
            break;
        default:
            break;
    }
    // A code without a factory still uses up its key number; the count stays the
    // number of objects in the store.
    if (obj) ++mapCount;
    ++mapCountUnique;
    return obj;
}

// Column 7 with a width of 2 gives 5 + 203 + 29 = 237. The half width is an integer division, so
// width 3 adds 43, not 43.5. Without an object the result is the tile's left edge.
float TDizeMap::GetScreenPositionX(float mx, const TMapObjectRef& obj) {
    const int width = obj ? obj->tileWidth : 0;
    return 5.0f + 29.0f * mx + static_cast<float>((29 * width) / 2);
}

float TDizeMap::GetScreenPositionY(float my, const TMapObjectRef& obj) {
    float hh = 0;
    if (obj && obj->image) {
        // h2 can be read only from a loaded picture, so it is loaded on demand; if that fails, the
        // result is the footprint's bottom edge.
        if (!obj->image->image && imdb) imdb->Load(obj->image);
        if (obj->image->image) hh = obj->image->image->h2;
    }
    const int height = obj ? obj->tileHeight : 0;
    return 18.0f + 27.0f * my + 27.0f * static_cast<float>(height) - hh;
}

int TDizeMap::Init() {
    // A map that already has objects keeps them and gets no starting farm. A missing shell gives
    // an empty level name, which is treated like level 001; other levels begin with an empty store
    // unless the game type is 3.
    if (mapCount == 0) {
        mapObjects = std::make_shared<ObjectMap>();
        mapCountUnique = 0;
        const int gameType = TGameProgress::RunningGameType();
        const auto shell = TPlayShell::Current;
        const String level = shell ? shell->GetCurrentLevelNo() : String();
        if (gameType == 3) {
            AddObject(TMapObject::objTypeBarn, 15, 8, 0);
        } else if (level == u"001" || level.empty()) {
            AddObject(TMapObject::objTypeBarn, 19, 6, 0);
            AddObject(TMapObject::objTypeWell, 10, 5, 0);
            AddObject(TMapObject::objTypeCrates, 19, 16, 0);
            AddObject(TMapObject::objTypeSoil, 7, 11, 0);
            AddObject(TMapObject::objTypeSoil, 9, 11, 0);
            AddObject(TMapObject::objTypeSoil, 11, 11, 0);
            const auto field = std::dynamic_pointer_cast<TSoil>(GetObjectAtMapPosition(7, 11, -1));
            if (field) field->SetPlant(1, 1);
            if (TGameProgress* progress = TGameProgress::Running()) progress->numCrops[1] = 15;
        }
    }
    if (isLoadingOldGame == 0) UpdateMapLayout(1);
    return 0;
}

int TDizeMap::Logic() {
    if (mapCount == 0) return 0;
    // Objects may leave the store (a feather's time is up, a powder jar is used up) or
    // join it (a shed feather) during the pass.
    StepStillInStore([](TMapObject& obj) { obj.Logic(); });
    if (!landOnMakerSoundCounter) {
        landOnMakerSoundCounter = std::make_shared<TAnimation>();
        landOnMakerSoundCounter->Init(500, 0, 0, 0, 0);
    }
    landOnMakerSoundCounter->Manage();
    return 0;
}

// Takes its own snapshot, so an object added during Logic is already included in a LogicMove that
// follows.
int TDizeMap::LogicMove() {
    if (mapCount == 0) return 0;
    StepStillInStore([](TMapObject& obj) { obj.LogicMove(); });
    return 0;
}
