// Images: pictures with one or more equal frames, each frame a CPU pixmap.
//
// A picture's pixels live once. They load into a CPU pixmap; the drawing back end
// prepares (uploads) a frame at its first draw, or at once when asked, and then
// drops the CPU copy unless the frame keeps it. A frame keeps its CPU copy from
// the first time anything reads or writes its pixels (a lock, a collision test,
// the pixel accessors below): those readers want it again and again. A dropped
// copy comes back from the video memory when asked for, and before the display
// closes or the back end reuses the memory, so pictures load before the display
// exists and survive its reopening, and the null back end (which uploads nothing)
// has sizes, pixels and masks to work with.
#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/pixmap.h"

namespace plat {

// Image flags. -1 in any flags argument means the layer's default flags.
enum ImageFlags : int {
    MASKEDIMAGE = 0x1,
    FILTEREDIMAGE = 0x2,
    MIPMAPPEDIMAGE = 0x4,
    DYNAMICIMAGE = 0x8,
};

class Image;
using ImagePtr = std::shared_ptr<Image>;

class Image {
public:
    // The back end's prepared form of one frame (a texture or an atlas slot); its
    // destructor gives the video memory back.
    struct GpuFrame {
        virtual ~GpuFrame() = default;
        // The uploaded pixels read back (BGRA, the frame's size); null without them.
        virtual PixmapPtr ReadBack() { return nullptr; }
    };
    struct Frame {
        PixmapPtr pixmap;  // null while only the video memory holds the pixels
        std::unique_ptr<GpuFrame> gpu;
        const Pixmap* uploadedPixmap = nullptr;  // what gpu holds
        std::uint32_t uploadedGeneration = 0;
        bool keepPixels = false;  // never drop the CPU copy
        // The CPU copy, read back first when it was dropped; null when it cannot be.
        const PixmapPtr& Pixels();
        // After an upload of the current pixmap: drops the CPU copy unless it is kept.
        void UploadedMayDrop();
    };

    // The most frames one image may have.
    static constexpr int kMaxFrames = 4096;

    // A new image of `frames` blank (transparent) frames, or null for a bad size.
    static ImagePtr Create(int width, int height, int frames, int flags);
    // An image whose frames are the given pixmaps (all of one size; not copied).
    static ImagePtr FromPixmaps(std::vector<PixmapPtr> frames, int flags);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Frames() const { return int(frames_.size()); }
    int Flags() const { return flags_; }
    float HandleX() const { return handleX_; }
    float HandleY() const { return handleY_; }
    void SetHandle(float x, float y) { handleX_ = x, handleY_ = y; }

    // The mask colour the picture was loaded with (-1 when none was set).
    int MaskRed() const { return maskR_; }
    int MaskGreen() const { return maskG_; }
    int MaskBlue() const { return maskB_; }
    void SetMask(int r, int g, int b) { maskR_ = r, maskG_ = g, maskB_ = b; }

    // The frame's pixmap itself (same pixels): a lock marks it for a new upload at
    // its next draw, as does the unlock. Null for a frame that does not exist.
    PixmapPtr Lock(int frame);
    void Unlock(int frame);
    // Replaces a frame's pixmap (must have the image's size); false otherwise.
    bool SetFramePixmap(int frame, PixmapPtr pixmap);
    // The frame's pixels for reading (collision tests, masks, checks); the frame
    // keeps its CPU copy from then on. Null for a frame that does not exist.
    const Pixmap* FramePixmap(int frame) const;
    PixmapPtr FramePixels(int frame);
    // Keeps the CPU copy of every frame from now on (pictures read as masks).
    void KeepPixels();
    // True when the frame's CPU copy is in memory (false while dropped).
    bool HoldsPixels(int frame) const {
        return unsigned(frame) < frames_.size() && frames_[std::size_t(frame)].pixmap != nullptr;
    }
    Frame* FrameAt(int frame) {
        return unsigned(frame) < frames_.size() ? &frames_[std::size_t(frame)] : nullptr;
    }

private:
    Image() = default;
    int width_ = 0;
    int height_ = 0;
    int flags_ = 0;
    float handleX_ = 0.0f;
    float handleY_ = 0.0f;
    int maskR_ = -1, maskG_ = -1, maskB_ = -1;
    std::vector<Frame> frames_;
};

}  // namespace plat
