// The particle module's drawing, through the platform's drawing layer.
#include "platform/particles/particle_gfx.h"

namespace plat {

bool DecodeShape(Shape& shape) {
    // PNG or JPEG content; the frames are cut once the drawing layer decodes them.
    const auto& b = shape.bytes;
    const bool png = b.size() >= 8 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G';
    const bool jpeg = b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
    return png || jpeg;
}

void DrawSprite(const SpriteDraw& sprite) {}

}  // namespace plat
