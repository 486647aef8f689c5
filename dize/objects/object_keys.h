// A map object's four-digit key as the records of its partners hold it: four one-byte
// characters without a length, and the link of a carry-bar item, a field or a cloud to its
// partner as a flag and that key.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/string.h"
#include "platform/io/stream.h"

class TMapObject;
using TMapObjectRef = std::shared_ptr<TMapObject>;

namespace objectkeys {

constexpr std::size_t kKeyLength = 4;

void Write(plat::Stream& stream, const String& key);
String Read(plat::Stream& stream);

// Whether a record may name the partner by its key. One that has left the running farm is
// named as none: it keeps its old key, which a renumbering may since have given another.
bool Nameable(const TMapObjectRef& partner);
// 1 and the partner's key, or 0 when it cannot be named.
void WriteLink(plat::Stream& stream, const TMapObjectRef& partner);
// True with the key read, false for no link. Any other flag, or a key that is not four
// digits (no store key ever is), is a damaged record.
bool ReadLink(plat::Stream& stream, String& key);
// The object under the key on the running farm, or none.
TMapObjectRef Find(const String& key);

}  // namespace objectkeys
