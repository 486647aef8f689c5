// The farm map's section of the saved game: every object with its type, its four-digit
// key and its own record, between a count and an end marker, then the creation counter.
//
//   count, { 98765, type, key (4 bytes), object record }..., 54321, mapCountUnique
//
// A record carries no length, so a damaged section cannot be skipped: loading takes only
// what saving can write and otherwise throws DamagedRecordError with the farm as it was,
// so the game file that holds it is refused as a whole instead of half a farm.
#include <algorithm>

#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/play_shell.h"
#include "platform/core/string_util.h"
#include "studio/save_records.h"
#include "studio/studio_funcs.h"

namespace {

constexpr int32_t kObjectMarker = 98765;
constexpr int32_t kEndMarker = 54321;

bool KnownType(int type) {
    return (type >= TMapObject::objTypeBarn && type <= TMapObject::objTypeCrates) ||
           (type >= TMapObject::objTypeBroom && type <= TMapObject::objTypeFeather);
}

// The value of a key of exactly four decimal digits, -1 for anything else.
int KeyValue(const String& key) {
    if (key.size() != 4) return -1;
    int value = 0;
    for (char16_t c : key) {
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

[[noreturn]] void Damaged() {
    throw DamagedRecordError();
}

}  // namespace

int TDizeMap::Save(const plat::Ref<plat::Stream>& stream) {
    const auto farm = TPlayShell::Farm();
    const TMapObjectRef held = farm && farm->map.get() == this && farm->movedObject
                                   ? farm->movedObject->objectReference
                                   : nullptr;
    const bool unpaid = held && farm->hasBoughtAnObject != 0 && InStore(held);
    // A held object goes back to where it was picked up before anything is written, so
    // the records stand where the saved farm will have them.
    if (held && !unpaid && InStore(held)) farm->AbortMovedObject();

    const ObjectList objects = StoreSnapshot();
    stream->WriteInt(int32_t(objects.size()) - (unpaid ? 1 : 0));
    for (const auto& obj : objects) {
        // A purchase not yet put down is not part of the farm: it was never paid.
        if (unpaid && obj == held) continue;
        stream->WriteInt(kObjectMarker);
        stream->WriteInt(obj->objType);
        for (char16_t c : obj->key) stream->WriteByte(int(c));
        obj->Save(stream);
    }
    stream->WriteInt(kEndMarker);
    stream->WriteInt(mapCountUnique);
    return 0;
}

int TDizeMap::Load(const plat::Ref<plat::Stream>& stream) {
    // The farm as it was, put back if the section turns out damaged.
    const auto oldObjects = mapObjects;
    const int oldCount = mapCount, oldUnique = mapCountUnique;
    const String oldKey = currentObjKey;
    try {
        const int32_t count = stream->ReadInt();
        mapCount = 0;
        mapObjects = std::make_shared<ObjectMap>();
        int lastKey = -1;
        int32_t marker = stream->ReadInt();
        while (marker == kObjectMarker) {
            const int32_t type = stream->ReadInt();
            const String key = stream->ReadString(4);
            const int value = KeyValue(key);
            // Keys are unique and written in store order; one out of order or not four
            // digits would be stored under another key than its own.
            if (value >= 0 && value <= lastKey) Damaged();
            currentObjKey = key;
            LoadObject(stream, type, key);
            lastKey = value;
            marker = stream->ReadInt();
        }
        if (marker != kEndMarker) {
            ConsolePrint(u"ERROR LOADING MAP OBJECTS 1: " + plat::IntToString(marker));
            Damaged();
        }
        if (count != mapCount) {
            ConsolePrint(u"ERROR LOADING MAP OBJECTS II - " + plat::IntToString(count) + u", " +
                         plat::IntToString(mapCount));
            Damaged();
        }
        const int32_t unique = stream->ReadInt();
        // A counter at or below a key in use would give a later object that key.
        if (unique < 0 || unique > kKeyLimit || unique <= lastKey) Damaged();
        mapCountUnique = unique;
    } catch (...) {
        mapObjects = oldObjects;
        mapCount = oldCount;
        mapCountUnique = oldUnique;
        currentObjKey = oldKey;
        throw;
    }
    UpdateMapLayout(1);
    return 0;
}

int TDizeMap::LoadObject(const plat::Ref<plat::Stream>& stream, int type, const String& key) {
    if (!KnownType(type)) {
        ConsolePrint(u"TRIED TO LOAD OBJECT WHICH DOES NOT EXIST: " + plat::IntToString(type) +
                     u"!");
        Damaged();
    }
    const int value = KeyValue(key);
    if (value < 0) Damaged();
    mapCountUnique = value;
    const TMapObjectRef obj = AddObject(type, 0, 0, 0);
    if (!obj) Damaged();
    obj->Load(stream);
    obj->UpdateMovement();
    if (type == TMapObject::objTypeSoil && obj->key != key) {
        ConsolePrint(u"Not identical: " + obj->key + u", " + key);
    }
    obj->key = key;
    return 0;
}
