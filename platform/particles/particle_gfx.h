// The particle module's only contact with the drawing layer (platform-internal).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/particles/effects_library.h"

namespace plat {

// Decodes a shape's picture into its frames (setting image, frames and the frame
// size); false when the bytes are no picture or too small for the frames asked for.
bool DecodeShape(Shape& shape, const std::vector<std::uint8_t>& bytes);

// One particle sprite: the shape's frame at (x, y) with that scale, rotation
// (degrees), colour, alpha and blend (true = additive). The handle is in frame pixels.
struct SpriteDraw {
    const Shape* shape;
    int frame;
    float x, y;
    float handleX, handleY;
    float scaleX, scaleY;
    float rotation;
    int red, green, blue;
    float alpha;
    bool additive;
};
void DrawSprite(const SpriteDraw& sprite);

}  // namespace plat
