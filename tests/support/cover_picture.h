// A picture with every kind of place a large blended picture has: fully transparent
// rows above and below, an opaque box with rounded, half-transparent edges, two soft
// blobs inside it and one faint texel on its own in the transparent rows.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/graphics/pixmap.h"

namespace bwdtest {

inline void PaintCoverPicture(plat::Pixmap& p) {
    const int w = p.Width(), h = p.Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t a = 0;
            const int inX = x - w / 15, inY = y - h / 5;
            const int bw = w - 2 * (w / 15), bh = h - h / 5 - h / 10;
            if (inX >= 0 && inY >= 0 && inX < bw && inY < bh) {
                const int edge = std::min(std::min(inX, bw - 1 - inX), std::min(inY, bh - 1 - inY));
                const int corner = std::min(inX, bw - 1 - inX) + std::min(inY, bh - 1 - inY);
                a = edge < 2 || corner < 12 ? 128 : 255;
                const int dx = x - w / 3, dy = y - h / 2, ex = x - 2 * w / 3, ey = y - h / 3;
                if (dx * dx + dy * dy < 100 || ex * ex + ey * ey < 64) a = 200;  // soft blobs
            }
            if (x == w / 2 && y == h - h / 20) a = 1;
            const std::uint32_t rgb =
                (std::uint32_t(x * 255 / w) << 16) | (std::uint32_t(y * 255 / h) << 8) | 0x40u;
            p.WritePixel(x, y, (a << 24) | rgb);
        }
}

}  // namespace bwdtest
