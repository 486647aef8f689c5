// The particle module's only contact with the drawing layer (platform-internal).
#pragma once

#include "platform/particles/effects_library.h"

namespace plat {

// Decodes a shape's picture bytes into its frames; false when they cannot be.
bool DecodeShape(Shape& shape);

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
