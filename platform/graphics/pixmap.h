// Pixmaps: rectangles of pixels in CPU memory.
//
// Every pixel read and write speaks 0xAARRGGBB, whatever the storage format. The
// native format (PF_BGRA8888) stores each pixel as one little-endian 32-bit word in
// exactly that layout, so a read is one bounds test and one load: the farm's walk
// mask is probed thousands of times a tick.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/string.h"

namespace plat {

static_assert(std::endian::native == std::endian::little,
              "pixmaps store native pixels as little-endian words");

enum PixelFormat : int {
    PF_RGB888 = 1,    // bytes R, G, B
    PF_BGR888 = 2,    // bytes B, G, R
    PF_RGBA8888 = 3,  // bytes R, G, B, A
    PF_BGRA8888 = 4,  // bytes B, G, R, A: one 0xAARRGGBB word (native)
};

int BytesPerPixel(PixelFormat format);

class Pixmap;
using PixmapPtr = std::shared_ptr<Pixmap>;
struct PixelCover;  // platform/graphics/quad_split.h

class Pixmap {
public:
    // The largest side and pixel count a pixmap may have; bigger requests fail.
    static constexpr int kMaxSide = 8192;
    static constexpr std::int64_t kMaxPixels = std::int64_t(16) << 20;

    // A new pixmap with all bytes zero, or null for a bad size or format.
    static PixmapPtr Create(int width, int height, PixelFormat format = PF_BGRA8888);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Pitch() const { return pitch_; }  // bytes from one row to the next
    PixelFormat Format() const { return format_; }
    std::uint8_t* Pixels() { return data_; }
    const std::uint8_t* Pixels() const { return data_; }
    std::uint8_t* PixelPtr(int x, int y) { return data_ + std::ptrdiff_t(y) * pitch_ + x * bpp_; }
    const std::uint8_t* PixelPtr(int x, int y) const {
        return data_ + std::ptrdiff_t(y) * pitch_ + x * bpp_;
    }

    // 0xAARRGGBB of the pixel; 0 outside the pixmap. Formats without alpha read 255.
    std::uint32_t ReadPixel(int x, int y) const {
        if (unsigned(x) >= unsigned(width_) || unsigned(y) >= unsigned(height_)) return 0;
        const std::uint8_t* p = PixelPtr(x, y);
        if (format_ == PF_BGRA8888) {
            std::uint32_t v;
            std::memcpy(&v, p, 4);
            return v;
        }
        return ReadSlow(p);
    }
    // Writes 0xAARRGGBB; ignored outside the pixmap.
    void WritePixel(int x, int y, std::uint32_t argb) {
        if (unsigned(x) >= unsigned(width_) || unsigned(y) >= unsigned(height_)) return;
        std::uint8_t* p = PixelPtr(x, y);
        if (format_ == PF_BGRA8888) {
            std::memcpy(p, &argb, 4);
            return;
        }
        WriteSlow(p, argb);
    }
    // Sets every pixel to the colour.
    void ClearPixels(std::uint32_t argb);

    // A view on a rectangle of this pixmap's pixels (the same memory), or null when
    // the rectangle does not lie inside the pixmap.
    PixmapPtr Window(int x, int y, int width, int height);
    // An independent copy (tightly packed).
    PixmapPtr Copy() const;
    // A copy in another format; alpha is dropped or set to 255 as needed.
    PixmapPtr Convert(PixelFormat format) const;

    // Counts writes through locks, so the drawing layer knows to upload again.
    std::uint32_t Generation() const { return generation_; }
    void Touch() { ++generation_; }

    // What MeasureCover found in these pixels, measured where they were decoded so
    // that the upload need not scan them again. Taken once; null when none was set or
    // the pixels were cleared or touched since.
    void SetCover(std::shared_ptr<const PixelCover> cover) {
        cover_ = std::move(cover);
        coverGeneration_ = generation_;
    }
    std::shared_ptr<const PixelCover> TakeCover() {
        std::shared_ptr<const PixelCover> cover = std::move(cover_);
        cover_.reset();
        return coverGeneration_ == generation_ ? cover : nullptr;
    }

private:
    Pixmap() = default;
    std::uint32_t ReadSlow(const std::uint8_t* p) const;
    void WriteSlow(std::uint8_t* p, std::uint32_t argb) const;

    std::shared_ptr<std::vector<std::uint8_t>> storage_;
    std::uint8_t* data_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int pitch_ = 0;
    int bpp_ = 4;
    PixelFormat format_ = PF_BGRA8888;
    std::uint32_t generation_ = 0;
    std::shared_ptr<const PixelCover> cover_;
    std::uint32_t coverGeneration_ = 0;
};

// Free forms of the pixmap operations under the runtime's names.
inline std::uint32_t ReadPixel(const PixmapPtr& p, int x, int y) {
    return p ? p->ReadPixel(x, y) : 0;
}
inline void WritePixel(const PixmapPtr& p, int x, int y, std::uint32_t argb) {
    if (p) p->WritePixel(x, y, argb);
}
inline void ClearPixels(const PixmapPtr& p, std::uint32_t argb) {
    if (p) p->ClearPixels(argb);
}
PixmapPtr CreatePixmap(int width, int height, PixelFormat format = PF_BGRA8888);
PixmapPtr PixmapWindow(const PixmapPtr& p, int x, int y, int width, int height);
PixmapPtr CopyPixmap(const PixmapPtr& p);
PixmapPtr ConvertPixmap(const PixmapPtr& p, PixelFormat format);
int PixmapWidth(const PixmapPtr& p);
int PixmapHeight(const PixmapPtr& p);

// Makes every pixel of the colour 0xRRGGBB (whatever its alpha) transparent black.
void ClearColourKey(Pixmap& p, std::uint32_t rgb);

// Decoding: the format is recognised from the content (PNG, JPEG, BMP, TGA), never
// from the name. Null for anything that is not a picture we can read.
PixmapPtr LoadPixmap(const String& path);
PixmapPtr LoadPixmapFromMemory(const std::uint8_t* data, std::size_t size);

// Encoding. PNG compression 0-9; JPEG quality 1-100. False when the file cannot be
// written. The alpha channel is kept in PNG and dropped in JPEG.
bool SavePixmapPNG(const PixmapPtr& p, const String& path, int compression = 9);
bool SavePixmapJPeg(const PixmapPtr& p, const String& path, int quality = 75);
// The JPEG file's bytes in memory, for a caller that writes them itself (atomically).
bool EncodePixmapJPeg(const PixmapPtr& p, int quality, std::vector<std::uint8_t>& out);

// Reads a whole file (path in the game's string form, opened as UTF-8).
bool ReadWholeFile(const String& path, std::vector<std::uint8_t>& out);

}  // namespace plat
