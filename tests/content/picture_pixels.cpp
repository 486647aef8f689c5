/*
 * Turns PNG bytes into tightly packed RGBA rows through libpng's simplified API, and finds the
 * bounds of the pixels that are opaque enough. A failed read gives an empty picture.
 */
#include "tests/content/picture_pixels.h"

#include <png.h>

#include <algorithm>

#include "tests/content/pak_reader.h"

namespace art_test {

Pixels LoadPng(const std::string& path) {
    return DecodePng(pak_test::ReadBytes(path));
}

Pixels DecodePng(const std::vector<std::uint8_t>& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        return {};
    }
    image.format = PNG_FORMAT_RGBA;
    Pixels p;
    // The size depends on the format set above: at four bytes a pixel, 10 by 5 needs 200.
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) return {};
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    return p;
}

Box OpaqueBox(const Pixels& p, int alphaThreshold) {
    // Starts inside out so the first match sets all four edges: a lone pixel at (3, 4) gives 3, 4,
    // 4, 5.
    Box b{p.width, p.height, 0, 0};
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (p.Alpha(x, y) <= alphaThreshold) continue;
            b.x0 = std::min(b.x0, x);
            b.y0 = std::min(b.y0, y);
            b.x1 = std::max(b.x1, x + 1);
            b.y1 = std::max(b.y1, y + 1);
        }
    }
    return b.Empty() ? Box{} : b;
}

}  // namespace art_test
