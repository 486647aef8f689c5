// The particle module's drawing, through the platform's drawing layer.
#include "platform/particles/particle_gfx.h"

#include <algorithm>

#include "platform/graphics/graphics.h"
#include "platform/services.h"

namespace plat {

bool DecodeShape(Shape& shape, const std::vector<std::uint8_t>& bytes) {
    PixmapPtr picture = LoadPixmapFromMemory(bytes.data(), bytes.size());
    if (!picture || picture->Width() < 1 || picture->Height() < 1) return false;
    Graphics& g = *Platform().graphics;
    // WIDTH 0: the whole picture is one frame. Otherwise FRAMES cells of WIDTH x HEIGHT
    // (a missing height: the picture's), which the picture must hold.
    const int cellW = shape.width >= 1.0f ? int(std::min(shape.width, 1e6f)) : 0;
    if (cellW == 0) {
        shape.image = g.LoadImageFromPixmap(picture);
        shape.frames = 1;
    } else {
        const int cellH =
            shape.height >= 1.0f ? int(std::min(shape.height, 1e6f)) : picture->Height();
        shape.frames = std::max(1, shape.frames);
        shape.image = g.LoadAnimImageFromPixmap(picture, cellW, cellH, 0, shape.frames);
    }
    if (!shape.image) return false;
    shape.frameWidth = shape.image->Width();
    shape.frameHeight = shape.image->Height();
    return true;
}

void DrawSprite(const SpriteDraw& s) {
    SetBlend(s.additive ? LIGHTBLEND : ALPHABLEND);
    SetColor(s.red, s.green, s.blue);
    SetAlpha(s.alpha);
    SetScale(s.scaleX, s.scaleY);
    SetRotation(s.rotation);
    const float w = float(s.shape->frameWidth), h = float(s.shape->frameHeight);
    // The whole frame through the emitter's own handle: shapes are shared by emitters
    // with different handles, so the picture's handle is not used.
    DrawSubImageRect(s.shape->image, s.x, s.y, w, h, 0.0f, 0.0f, w, h, s.handleX, s.handleY,
                     std::clamp(s.frame, 0, std::max(0, s.shape->frames - 1)));
}

}  // namespace plat
