/*
 * Allocates pixel rectangles, converts them between four byte layouts and cuts windows that share
 * their memory. Create makes the zeroed storage, and Copy and Convert go through it, so its size
 * limits hold for them too. Window instead shares the storage and keeps the parent's pitch, which
 * is why the loops here step row by row. Pixel values travel as 0xAARRGGBB, with ReadSlow and
 * WriteSlow translating the non-native layouts.
 */
#include "platform/graphics/pixmap.h"

#include <fstream>

namespace plat {

// A value outside the enum gives 0, which Create takes as a bad format.
int BytesPerPixel(PixelFormat format) {
    switch (format) {
        case PF_RGB888:
        case PF_BGR888:
            return 3;
        case PF_RGBA8888:
        case PF_BGRA8888:
            return 4;
    }
    return 0;
}

PixmapPtr Pixmap::Create(int width, int height, PixelFormat format) {
    const int bpp = BytesPerPixel(format);
    // The sides are tested before the area: 8192 x 2048 is exactly 16777216 pixels and passes,
    // while 8192 x 2049 fails.
    if (bpp == 0 || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
        std::int64_t(width) * height > kMaxPixels) {
        return nullptr;
    }
    PixmapPtr p(new Pixmap());
    p->width_ = width;
    p->height_ = height;
    p->bpp_ = bpp;
    p->format_ = format;
    p->pitch_ = width * bpp;
    p->storage_ = std::make_shared<std::vector<std::uint8_t>>(std::size_t(p->pitch_) * height);
    p->data_ = p->storage_->data();
    return p;
}

std::uint32_t Pixmap::ReadSlow(const std::uint8_t* p) const {
    switch (format_) {
        case PF_RGB888:
            return 0xff000000u | (p[0] << 16) | (p[1] << 8) | p[2];
        case PF_BGR888:
            return 0xff000000u | (p[2] << 16) | (p[1] << 8) | p[0];
        case PF_RGBA8888:
            // The alpha byte is widened to unsigned first, as a value of 128 or more shifted by 24
            // would reach the sign bit of an int.
            return (std::uint32_t(p[3]) << 24) | (p[0] << 16) | (p[1] << 8) | p[2];
        case PF_BGRA8888: {
            std::uint32_t v;
            std::memcpy(&v, p, 4);
            return v;
        }
    }
    return 0;
}

void Pixmap::WriteSlow(std::uint8_t* p, std::uint32_t argb) const {
    // Narrowing to a byte keeps the low eight bits, so 0x80102030 splits into a 0x80, r 0x10, g
    // 0x20, b 0x30.
    const std::uint8_t a = argb >> 24, r = argb >> 16, g = argb >> 8, b = argb;
    switch (format_) {
        case PF_RGB888:
            p[0] = r, p[1] = g, p[2] = b;
            break;
        case PF_BGR888:
            p[0] = b, p[1] = g, p[2] = r;
            break;
        case PF_RGBA8888:
            p[0] = r, p[1] = g, p[2] = b, p[3] = a;
            break;
        case PF_BGRA8888:
            std::memcpy(p, &argb, 4);
            break;
    }
}

void Pixmap::ClearPixels(std::uint32_t argb) {
    // A cover measured earlier describes alpha that is about to be overwritten.
    cover_.reset();
    for (int y = 0; y < height_; ++y) {
        if (format_ == PF_BGRA8888) {
            auto* row = PixelPtr(0, y);
            for (int x = 0; x < width_; ++x) std::memcpy(row + x * 4, &argb, 4);
        } else {
            for (int x = 0; x < width_; ++x) WriteSlow(PixelPtr(x, y), argb);
        }
    }
}

PixmapPtr Pixmap::Window(int x, int y, int width, int height) {
    // Subtracting on the right avoids the overflow x + width could have. With 100 columns, a
    // window 30 wide may start at 70 but not at 71.
    if (x < 0 || y < 0 || width < 1 || height < 1 || x > width_ - width || y > height_ - height) {
        return nullptr;
    }
    // The member-wise copy takes over pitch, format and a share of the storage, so the memory
    // outlives the parent pixmap if the window is still held.
    PixmapPtr p(new Pixmap(*this));
    p->data_ = PixelPtr(x, y);
    p->width_ = width;
    p->height_ = height;
    p->generation_ = 0;
    // The parent's cover was measured over the parent's rows and does not fit the smaller
    // rectangle.
    p->cover_.reset();
    return p;
}

PixmapPtr Pixmap::Copy() const {
    return Convert(format_);
}

PixmapPtr Pixmap::Convert(PixelFormat format) const {
    PixmapPtr p = Create(width_, height_, format);
    if (!p) return nullptr;
    for (int y = 0; y < height_; ++y) {
        if (format == format_) {
            // Row by row, because a window's pitch may exceed the tight pitch of the new pixmap.
            std::memcpy(p->PixelPtr(0, y), PixelPtr(0, y), std::size_t(width_) * bpp_);
        } else {
            for (int x = 0; x < width_; ++x) p->WritePixel(x, y, ReadPixel(x, y));
        }
    }
    return p;
}

void ClearColourKey(Pixmap& p, std::uint32_t rgb) {
    // Both sides of the comparison lose their alpha: key 0xff00ff matches 0xffff00ff and
    // 0x00ff00ff alike.
    rgb &= 0xffffffu;
    if (p.Format() == PF_BGRA8888) {
        // Every picture passes here at load: one straight pass over each row.
        for (int y = 0; y < p.Height(); ++y) {
            std::uint8_t* row = p.PixelPtr(0, y);
            for (int x = 0; x < p.Width(); ++x) {
                std::uint32_t v;
                std::memcpy(&v, row + 4 * x, 4);
                if ((v & 0xffffffu) == rgb) std::memset(row + 4 * x, 0, 4);
            }
        }
        return;
    }
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if ((p.ReadPixel(x, y) & 0xffffffu) == rgb) p.WritePixel(x, y, 0);
}

PixmapPtr CreatePixmap(int width, int height, PixelFormat format) {
    return Pixmap::Create(width, height, format);
}
PixmapPtr PixmapWindow(const PixmapPtr& p, int x, int y, int width, int height) {
    return p ? p->Window(x, y, width, height) : nullptr;
}
PixmapPtr CopyPixmap(const PixmapPtr& p) {
    return p ? p->Copy() : nullptr;
}
PixmapPtr ConvertPixmap(const PixmapPtr& p, PixelFormat format) {
    return p ? p->Convert(format) : nullptr;
}
int PixmapWidth(const PixmapPtr& p) {
    return p ? p->Width() : 0;
}
int PixmapHeight(const PixmapPtr& p) {
    return p ? p->Height() : 0;
}

// Files above 268435456 bytes are refused before anything is allocated. An empty file succeeds and
// leaves out empty; a failed read returns false with out already resized.
bool ReadWholeFile(const String& path, std::vector<std::uint8_t>& out) {
    std::ifstream in(ToUtf8(path), std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || size > (std::streamoff(1) << 28)) return false;
    in.seekg(0, std::ios::beg);
    out.resize(std::size_t(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) return false;
    return true;
}

}  // namespace plat
