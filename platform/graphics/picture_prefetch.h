// Decoding pictures ahead, on a pool of worker threads (platform/core/decode_ahead.h):
// the loads take the decoded pixmaps in their own order and upload them on the main
// thread.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/decode_ahead.h"
#include "platform/core/string.h"
#include "platform/graphics/pixmap.h"

namespace plat {

class PicturePrefetch : public DecodeAhead<PixmapPtr> {
public:
    // Starts `workers` threads on the files (paths as the loads will ask for them).
    PicturePrefetch(std::vector<String> paths, int workers, std::size_t maxBytesAhead);
};

}  // namespace plat
