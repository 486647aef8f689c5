/*
 * Copies, draws and blends pictures at pixel level. Functions that touch pixels lock a frame, work
 * on its pixmap and unlock it again. The two block copies share one helper for locking and one for
 * clipping, while ccDrawOnPixmap clips for itself and, unlike them, accepts a negative position.
 * Its blend takes colours apart and packs them again with the ARGB functions. The copy and draw
 * functions that return an int give 0 whether or not anything was done, so callers cannot tell a
 * skipped copy from a finished one.
 */
#include "framework/image_utils.h"

#include <algorithm>
#include <cstring>

#include "platform/core/errors.h"
#include "platform/graphics/graphics.h"

// The colour is made unsigned before the shift, so a set top bit is not extended: 0x80FF4020 gives
// 128.
int ARGB_Alpha(std::int32_t color) {
    return static_cast<int>((static_cast<std::uint32_t>(color) >> 24) & 0xff);
}

int ARGB_Red(std::int32_t color) {
    return static_cast<int>((static_cast<std::uint32_t>(color) >> 16) & 0xff);
}

int ARGB_Green(std::int32_t color) {
    return static_cast<int>((static_cast<std::uint32_t>(color) >> 8) & 0xff);
}

int ARGB_Blue(std::int32_t color) {
    return static_cast<int>(static_cast<std::uint32_t>(color) & 0xff);
}

// With alpha 255, a red of 256 adds 0x01000000 to 0xFF000000 and the sum wraps to 0, so callers
// must keep parts within 0 to 255.
std::int32_t ARGB_Color(int alpha, int red, int green, int blue) {
    // Unsigned arithmetic so that the sum wraps at 32 bits like the 32-bit ints it
    // stands for.
    const std::uint32_t v =
        (static_cast<std::uint32_t>(alpha) << 24) + (static_cast<std::uint32_t>(red) << 16) +
        (static_cast<std::uint32_t>(green) << 8) + static_cast<std::uint32_t>(blue);
    return static_cast<std::int32_t>(v);
}

plat::ImagePtr ccCopyImage(const plat::ImagePtr& source) {
    if (!source) return nullptr;
    auto copy =
        plat::Image::Create(source->Width(), source->Height(), source->Frames(), source->Flags());
    if (!copy) return nullptr;
    copy->SetHandle(source->HandleX(), source->HandleY());
    copy->SetMask(source->MaskRed(), source->MaskGreen(), source->MaskBlue());
    for (int i = 0; i < source->Frames(); ++i) {
        plat::PixmapPtr pixels = source->Lock(i);
        // The pixels are duplicated so that later changes to one image do not show in the other.
        if (pixels) copy->SetFramePixmap(i, pixels->Copy());
        source->Unlock(i);
    }
    return copy;
}

namespace {

// The block of a copy between frame 0 of two pictures, cut at the right and bottom
// edges. False when nothing is to be copied. Negative starts and sizes copy nothing
// rather than reach outside a pixmap.
bool ClipBlock(const plat::Pixmap& src, int sx, int sy, int& width, int& height,
               const plat::Pixmap& dst, int dx, int dy) {
    if (sx < 0 || sy < 0 || dx < 0 || dy < 0) return false;
    if (sx >= src.Width() || sy >= src.Height() || dx >= dst.Width() || dy >= dst.Height())
        return false;
    // Width and height are references, so the caller's loops run over the cut block. With a source
    // 64 wide, sx 50 and width 20, this leaves 14; a destination 40 wide with dx 30 then cuts it
    // to 10.
    if (sx + width > src.Width()) width = src.Width() - sx;
    if (sy + height > src.Height()) height = src.Height() - sy;
    if (dx + width > dst.Width()) width = dst.Width() - dx;
    if (dy + height > dst.Height()) height = dst.Height() - dy;
    return width > 0 && height > 0;
}

// Runs the copy with both frames 0 locked, and unlocks them afterwards.
template <typename F>
int WithLockedPair(const plat::ImagePtr& source, const plat::ImagePtr& destination, F&& copy) {
    if (!source || !destination) return 0;
    plat::PixmapPtr src = source->Lock(0);
    plat::PixmapPtr dst = destination->Lock(0);
    // A return inside the passed function leaves only that function, so both unlocks below still
    // run when it gives up early.
    if (src && dst) copy(*src, *dst);
    source->Unlock(0);
    destination->Unlock(0);
    return 0;
}

}  // namespace

int ccCopyImageRect(const plat::ImagePtr& source, int sx, int sy, int width, int height,
                    const plat::ImagePtr& destination, int dx, int dy) {
    return WithLockedPair(source, destination, [&](plat::Pixmap& src, plat::Pixmap& dst) {
        if (!ClipBlock(src, sx, sy, width, height, dst, dx, dy)) return;
        // Raw rows only make sense between pixmaps of one 4-byte format.
        if (src.Format() != dst.Format() || plat::BytesPerPixel(src.Format()) != 4) return;
        // Each row moves as width times 4 bytes, hence the format test above. memmove allows the
        // two spans of a row to overlap, which can happen when both pictures are the same.
        for (int row = 0; row < height; ++row)
            std::memmove(dst.PixelPtr(dx, dy + row), src.PixelPtr(sx, sy + row),
                         static_cast<size_t>(width) * 4);
    });
}

int ccCopyImageToImage(const plat::ImagePtr& source, int sx, int sy, int width, int height,
                       const plat::ImagePtr& destination, int dx, int dy, int flip) {
    if (flip < 0 || flip > 3) return 0;
    return WithLockedPair(source, destination, [&](plat::Pixmap& src, plat::Pixmap& dst) {
        if (!ClipBlock(src, sx, sy, width, height, dst, dx, dy)) return;
        // The two low bits of flip are independent switches, so 3 sets both.
        const bool mirrorX = flip & 1, mirrorY = flip & 2;
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) {
                // Mirrors within the clipped block, not the requested one: with sx 10 and width 4,
                // columns 0 to 3 read 13, 12, 11, 10.
                const int fromX = mirrorX ? sx + width - 1 - c : sx + c;
                const int fromY = mirrorY ? sy + height - 1 - r : sy + r;
                dst.WritePixel(dx + c, dy + r, src.ReadPixel(fromX, fromY));
            }
        }
    });
}

int ccCreateFrames(const plat::ImagePtr& image) {
    if (image) plat::PrepareFrames(image);
    return 0;
}

int ccDrawImageArea(const plat::ImagePtr& image, float x, float y, float sx, float sy, float width,
                    float height, int frame) {
    plat::DrawSubImageRect(image, x, y, width, height, sx, sy, width, height, 0.0f, 0.0f, frame);
    return 0;
}

int ccDrawImageRect(const plat::ImagePtr& image, int x, int y, int rx, int ry, int rw, int rh) {
    if (!image) return 0;
    plat::PixmapPtr pixels = image->Lock(0);
    plat::PixmapPtr window = plat::PixmapWindow(pixels, rx, ry, rw, rh);
    image->Unlock(0);
    if (!window) return 0;
    // A new image is built on every call, which makes this costlier than drawing an area of the
    // existing one.
    plat::ImagePtr part = plat::LoadImage(window, -1);
    if (part) plat::DrawImage(part, static_cast<float>(x), static_cast<float>(y), 0);
    return 0;
}

int ccDrawOnPixmap(const plat::ImagePtr& image, int frame, const plat::PixmapPtr& pixmap, int x,
                   int y, float alphaFactor, float colorFactor) {
    // A missing image throws here, whereas the copy functions above return quietly.
    if (!image) throw plat::ThrownText(u"image doesnt exist");
    plat::PixmapPtr src = image->Lock(frame);
    if (!src || !pixmap) {
        image->Unlock(frame);
        return 0;
    }
    // Only the part that lands inside the pixmap, row by row (the farm repaints its walk
    // mask this way on every layout change).
    const int i0 = std::max(0, -x), i1 = std::min(src->Width(), pixmap->Width() - x);
    const int j0 = std::max(0, -y), j1 = std::min(src->Height(), pixmap->Height() - y);
    // Unscaled, an opaque pixel simply replaces what lies under it.
    const bool plain = alphaFactor == 1.0f && colorFactor == 1.0f;
    for (int j = j0; j < j1; ++j) {
        for (int i = i0; i < i1; ++i) {
            const std::uint32_t raw = src->ReadPixel(i, j);
            // A shortcut with the same result as the blend: sa 255 makes da 0 and t 255, which
            // returns the source colour unchanged.
            if (plain && (raw >> 24) == 255u) {
                pixmap->WritePixel(x + i, y + j, raw);
                continue;
            }
            const auto s = static_cast<std::int32_t>(raw);
            const auto d = static_cast<std::int32_t>(pixmap->ReadPixel(x + i, y + j));
            const float sa = static_cast<float>(ARGB_Alpha(s)) * alphaFactor;
            if (sa == 0.0f) continue;
            // A source at full strength hides the old pixel, so that gets no weight. Otherwise the
            // old alpha counts in full, and t can exceed 255.
            const float da = sa == 255.0f ? 0.0f : static_cast<float>(ARGB_Alpha(d));
            const int t = static_cast<int>(da + sa);
            // Two tiny alphas (or a negative factor) sum below one: no weight to divide
            // by, so the pixel stays as it is.
            if (t <= 0) continue;
            const float tf = static_cast<float>(t);
            // The old colour is scaled by da / tf twice. For example, sa 128 over da 255 gives t
            // 383; red 200 over red 100 with colorFactor 1 is then about 66.8 + 44.3, cut to 111.
            auto mix = [&](int sc, int dc) {
                return static_cast<int>((static_cast<float>(sc) * colorFactor * sa) / tf +
                                        (da / tf) * (static_cast<float>(dc) * da / tf));
            };
            const int red = mix(ARGB_Red(s), ARGB_Red(d));
            const int green = mix(ARGB_Green(s), ARGB_Green(d));
            const int blue = mix(ARGB_Blue(s), ARGB_Blue(d));
            // Capped only for storing; the mix above has to divide by the full sum.
            const int alpha = t > 255 ? 255 : t;
            pixmap->WritePixel(x + i, y + j,
                               static_cast<std::uint32_t>(ARGB_Color(alpha, red, green, blue)));
        }
    }
    image->Unlock(frame);
    return 0;
}
