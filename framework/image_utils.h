// Pixel copies between pictures, drawing parts of a picture, preparing frames ahead of
// their first draw, blending a frame into a pixmap, and 0xAARRGGBB packing.
#pragma once

#include <cstdint>

#include "platform/graphics/image.h"
#include "platform/graphics/pixmap.h"

int ARGB_Alpha(std::int32_t color);
int ARGB_Red(std::int32_t color);
int ARGB_Green(std::int32_t color);
int ARGB_Blue(std::int32_t color);
// Adds the shifted parts without masking: a part above 255 carries into the next one.
std::int32_t ARGB_Color(int alpha, int red, int green, int blue);

// A new image with its own copy of every frame, the handle and the mask colour.
plat::ImagePtr ccCopyImage(const plat::ImagePtr& source);
// Raw rows of frame 0, clipped at the right and bottom edges of both pictures.
int ccCopyImageRect(const plat::ImagePtr& source, int sx, int sy, int width, int height,
                    const plat::ImagePtr& destination, int dx, int dy);
// Pixel by pixel from frame 0; flip 1 mirrors left-right, 2 top-bottom, 3 both; any
// other value copies nothing.
int ccCopyImageToImage(const plat::ImagePtr& source, int sx, int sy, int width, int height,
                       const plat::ImagePtr& destination, int dx, int dy, int flip);
int ccCreateFrames(const plat::ImagePtr& image);
// The width x height area at (sx, sy) of the frame, drawn at its own size with its own
// top-left corner at (x, y).
int ccDrawImageArea(const plat::ImagePtr& image, float x, float y, float sx, float sy, float width,
                    float height, int frame);
// The rw x rh window at (rx, ry) of frame 0 drawn at (x, y) through a new image.
int ccDrawImageRect(const plat::ImagePtr& image, int x, int y, int rx, int ry, int rw, int rh);
// Blends every pixel of the frame into the pixmap with its top-left corner at (x, y).
// Throws plat::ThrownText("image doesnt exist") without an image.
int ccDrawOnPixmap(const plat::ImagePtr& image, int frame, const plat::PixmapPtr& pixmap, int x,
                   int y, float alphaFactor, float colorFactor);
