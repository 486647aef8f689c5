// Generated pictures read back as RGBA pixels, for the checks of what the art shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art_test {

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // row by row, four bytes a pixel

    bool Ok() const { return width > 0 && height > 0; }
    const std::uint8_t* At(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
    int Alpha(int x, int y) const { return At(x, y)[3]; }
};

// The PNG file's pixels, or an empty picture when it cannot be read.
Pixels LoadPng(const std::string& path);
Pixels DecodePng(const std::vector<std::uint8_t>& bytes);

// The bounds of the pixels whose alpha exceeds the threshold: x0, y0 inclusive, x1, y1
// exclusive; all zero when there is none.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};
Box OpaqueBox(const Pixels& p, int alphaThreshold = 16);

}  // namespace art_test
