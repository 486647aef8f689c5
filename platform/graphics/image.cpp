/*
 * Builds pictures from equal-sized BGRA pixmaps and manages each frame's CPU copy beside its video
 * memory. The factories return a complete image or null. The pixel accessors set keepPixels and
 * then call Frame::Pixels, which reads a dropped copy back; UploadedMayDrop frees the copy only
 * while that mark is unset. uploadedPixmap and uploadedGeneration record which pixels the video
 * memory holds.
 */
#include "platform/graphics/image.h"

namespace plat {

ImagePtr Image::Create(int width, int height, int frames, int flags) {
    // The limit covers all frames together, and the 64-bit product keeps large sizes from wrapping
    // past it.
    if (frames < 1 || frames > kMaxFrames || width < 1 || height < 1 ||
        std::int64_t(width) * height * frames > Pixmap::kMaxPixels) {
        return nullptr;
    }
    std::vector<PixmapPtr> pixmaps;
    for (int i = 0; i < frames; ++i) {
        PixmapPtr p = Pixmap::Create(width, height);
        if (!p) return nullptr;
        pixmaps.push_back(std::move(p));
    }
    return FromPixmaps(std::move(pixmaps), flags);
}

ImagePtr Image::FromPixmaps(std::vector<PixmapPtr> frames, int flags) {
    if (frames.empty() || frames.size() > std::size_t(kMaxFrames) || !frames[0]) return nullptr;
    ImagePtr img(new Image());
    img->width_ = frames[0]->Width();
    img->height_ = frames[0]->Height();
    img->flags_ = flags;
    for (auto& p : frames) {
        // One missing or odd-sized frame rejects the whole image, so every stored frame matches
        // width_ and height_.
        if (!p || p->Width() != img->width_ || p->Height() != img->height_) return nullptr;
        if (p->Format() != PF_BGRA8888) p = p->Convert(PF_BGRA8888);
        if (!p) return nullptr;
        Frame f;
        f.pixmap = std::move(p);
        img->frames_.push_back(std::move(f));
    }
    return img;
}

const PixmapPtr& Image::Frame::Pixels() {
    if (!pixmap && gpu) {
        pixmap = gpu->ReadBack();
        // The video memory still holds these very pixels: no new upload.
        uploadedPixmap = pixmap.get();
        uploadedGeneration = pixmap ? pixmap->Generation() : 0;
    }
    return pixmap;
}

void Image::Frame::UploadedMayDrop() {
    if (keepPixels || !gpu) return;
    pixmap.reset();
    // The recorded address must go with the pixmap, since a later pixmap could be allocated at the
    // same one.
    uploadedPixmap = nullptr;
}

PixmapPtr Image::Lock(int frame) {
    Frame* f = FrameAt(frame);
    if (!f) return nullptr;
    f->keepPixels = true;
    if (!f->Pixels()) return nullptr;
    f->pixmap->Touch();
    return f->pixmap;
}

void Image::Unlock(int frame) {
    if (Frame* f = FrameAt(frame); f && f->pixmap) f->pixmap->Touch();
}

const Pixmap* Image::FramePixmap(int frame) const {
    return const_cast<Image*>(this)->FramePixels(frame).get();
}

PixmapPtr Image::FramePixels(int frame) {
    Frame* f = FrameAt(frame);
    if (!f) return nullptr;
    f->keepPixels = true;
    return f->Pixels();
}

void Image::KeepPixels() {
    for (Frame& f : frames_) {
        f.keepPixels = true;
        f.Pixels();
    }
}

bool Image::SetFramePixmap(int frame, PixmapPtr pixmap) {
    Frame* f = FrameAt(frame);
    if (!f || !pixmap || pixmap->Width() != width_ || pixmap->Height() != height_) return false;
    if (pixmap->Format() != PF_BGRA8888) pixmap = pixmap->Convert(PF_BGRA8888);
    if (!pixmap) return false;
    f->pixmap = std::move(pixmap);
    // Forgets the old upload. gpu stays, but Pixels() does not read it back while the new pixmap
    // is set.
    f->uploadedPixmap = nullptr;
    return true;
}

}  // namespace plat
