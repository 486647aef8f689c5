// A picture file the loads are about to read, named ahead for decoding on workers.
#pragma once

#include "platform/core/string.h"

namespace plat {

// The whole picture, or (count > 0) a strip the load cuts into `count` cells of
// cellW x cellH from cell `first` on.
struct PictureRequest {
    String path;
    int cellW = 0, cellH = 0, first = 0, count = 0;
};

}  // namespace plat
