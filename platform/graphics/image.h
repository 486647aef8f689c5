// Images: pictures with one or more equal frames, each frame a CPU pixmap.
//
// The pixels always stay on the CPU side; the drawing back end prepares (uploads)
// a frame at its first draw after each display opening and again after the frame
// was locked. So pictures load before the display exists and survive its
// reopening, and the null back end has sizes, pixels and masks to work with.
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
    };
    struct Frame {
        PixmapPtr pixmap;
        std::unique_ptr<GpuFrame> gpu;
        const Pixmap* uploadedPixmap = nullptr;  // what gpu holds
        std::uint32_t uploadedGeneration = 0;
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
    // Read-only access for drawing and collision tests.
    const Pixmap* FramePixmap(int frame) const {
        return unsigned(frame) < frames_.size() ? frames_[std::size_t(frame)].pixmap.get()
                                                : nullptr;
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
