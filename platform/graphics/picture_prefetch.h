// Decoding pictures ahead, on a pool of worker threads (platform/core/decode_ahead.h):
// the loads take the decoded pixmaps in their own order and upload them on the main
// thread. What can be done to the pixels before the upload is done on the workers
// too: the mask colour is cleared, a strip is cut into its cells, and each frame's
// cover is measured for the drawing back end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/decode_ahead.h"
#include "platform/core/string.h"
#include "platform/graphics/picture_request.h"
#include "platform/graphics/pixmap.h"

namespace plat {

// A picture decoded ahead. No frames: the file could not be read or decoded. Else the
// whole picture, or, when `cut`, the cells of the request (a strip whose cells do not
// fit it stays whole, for its load to refuse as usual).
struct PrefetchedPicture {
    std::vector<PixmapPtr> frames;
    bool cut = false;
    int cellW = 0, cellH = 0, first = 0, count = 0;
};

// The work done on each picture besides decoding it.
struct PrefetchWork {
    std::int64_t maskKey = -1;  // 0xRRGGBB cleared to transparent black; negative: none
    bool measureCover = false;  // each frame's cover (quad_split.h), for the upload
};

class PicturePrefetch : public DecodeAhead<PrefetchedPicture> {
public:
    // Starts `workers` threads on the files (paths as the loads will ask for them).
    PicturePrefetch(std::vector<PictureRequest> files, PrefetchWork work, int workers,
                    std::size_t maxBytesAhead);

    // What was done to every picture decoded ahead.
    const PrefetchWork& Work() const { return work_; }

private:
    PrefetchWork work_;
};

// Cuts cells of cellW x cellH, from cell `first` on, out of a strip read left to
// right, top to bottom; each cell is a copy of its own. Empty when they do not fit.
std::vector<PixmapPtr> CutCells(const Pixmap& strip, int cellW, int cellH, int first, int count);

}  // namespace plat
