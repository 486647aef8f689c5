// Decoding sound files ahead, on a pool of worker threads (platform/core/decode_ahead.h):
// the loads take the decoded samples in their own order.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/audio/sound_decode.h"
#include "platform/core/decode_ahead.h"
#include "platform/core/string.h"

namespace plat {

class SoundPrefetch : public DecodeAhead<std::optional<audio::Pcm>> {
public:
    // Starts `workers` threads on the files (paths as the loads will ask for them).
    SoundPrefetch(std::vector<String> paths, int workers, std::size_t maxBytesAhead);
};

// Reads and decodes one sound file as a load does; none when it is missing, too large
// or not a sound we read.
std::optional<audio::Pcm> DecodeSoundFile(const String& path);

}  // namespace plat
