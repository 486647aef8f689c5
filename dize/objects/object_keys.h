// A map object's four-digit key as the records of its partners hold it: four one-byte
// characters without a length.
#pragma once

#include <cstddef>

#include "platform/core/string.h"
#include "platform/io/stream.h"

namespace objectkeys {

constexpr std::size_t kKeyLength = 4;

void Write(plat::Stream& stream, const String& key);
String Read(plat::Stream& stream);

}  // namespace objectkeys
