#include "dize/objects/object_keys.h"

namespace objectkeys {

void Write(plat::Stream& stream, const String& key) {
    for (char16_t c : key) stream.WriteByte(static_cast<int>(c));
}

String Read(plat::Stream& stream) {
    String key;
    for (std::size_t i = 0; i < kKeyLength; ++i)
        key.push_back(static_cast<char16_t>(stream.ReadByte()));
    return key;
}

}  // namespace objectkeys
