/*
 * Stores a link between map objects as a key and turns it back into an object. WriteLink writes a
 * key only if Nameable agrees, ReadLink takes back the same flag and key, and Find looks the key
 * up in the running farm's store.
 */
#include "dize/objects/object_keys.h"

#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/objects/map_object.h"
#include "dize/play_shell.h"
#include "studio/save_records.h"

namespace objectkeys {

void Write(plat::Stream& stream, const String& key) {
    // No length is written, so the key must have exactly kKeyLength characters or Read goes out of
    // step; WriteLink ensures this through Nameable.
    for (char16_t c : key) stream.WriteByte(static_cast<int>(c));
}

String Read(plat::Stream& stream) {
    String key;
    for (std::size_t i = 0; i < kKeyLength; ++i)
        key.push_back(static_cast<char16_t>(stream.ReadByte()));
    return key;
}

bool Nameable(const TMapObjectRef& partner) {
    if (!partner || partner->key.size() != kKeyLength) return false;
    const auto farm = TPlayShell::Farm();
    return !farm || !farm->map || farm->map->InStore(partner);
}

void WriteLink(plat::Stream& stream, const TMapObjectRef& partner) {
    const bool named = Nameable(partner);
    stream.WriteInt(named ? 1 : 0);
    if (named) Write(stream, partner->key);
}

bool ReadLink(plat::Stream& stream, String& key) {
    const int flag = stream.ReadInt();
    if (flag != 0 && flag != 1) throw DamagedRecordError();
    // The caller's key is left untouched here.
    if (flag == 0) return false;
    key = Read(stream);
    for (char16_t c : key) {
        if (c < u'0' || c > u'9') throw DamagedRecordError();
    }
    return true;
}

TMapObjectRef Find(const String& key) {
    const auto farm = TPlayShell::Farm();
    if (!farm || !farm->map || !farm->map->mapObjects) return nullptr;
    return farm->map->mapObjects->ValueForKey(key);
}

}  // namespace objectkeys
