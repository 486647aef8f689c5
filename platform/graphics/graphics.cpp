#include "platform/graphics/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <malloc.h>

#include "platform/graphics/image_font.h"
#include "platform/graphics/picture_prefetch.h"
#include "platform/io/data_path.h"
#include "platform/services.h"

namespace plat {

std::shared_ptr<void> CreateFreeTypeLibrary();  // image_font.cpp

// One frame or rectangle written into a collision layer: where it lies on the
// screen (the inverse of its draw transform) and which of its pixels are solid.
struct Graphics::CollisionEntry {
    PixmapPtr pixmap;  // null: a solid rectangle
    float w = 0, h = 0;
    float tx = 0, ty = 0;                  // screen position of the handle
    float hx = 0, hy = 0;                  // handle inside the frame
    float ia = 1, ib = 0, ic = 0, id = 1;  // inverse transform
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;    // covered pixel box, exclusive end
    CollisionObject object;

    bool Covers(int px, int py) const {
        const float X = float(px) + 0.5f - tx, Y = float(py) + 0.5f - ty;
        const float u = ia * X + ib * Y + hx, v = ic * X + id * Y + hy;
        if (!(u >= 0.0f && u < w && v >= 0.0f && v < h)) return false;
        return !pixmap || (pixmap->ReadPixel(int(u), int(v)) >> 24) != 0;
    }
};

Graphics::Graphics() : freetype_(CreateFreeTypeLibrary()) {}
Graphics::~Graphics() = default;

// ---- Display ---------------------------------------------------------------------

bool Graphics::GetGraphicsMode(int index, int& width, int& height, int& depth, int& hertz) const {
    if (index != 0) return false;
    width = 1024, height = 768, depth = 32, hertz = 60;
    return true;
}

bool Graphics::GraphicsModeExists(int width, int height, int depth, int hertz) const {
    return width == 1024 && height == 768 && (depth == 0 || depth == 32) &&
           (hertz == 0 || hertz == 60);
}

bool Graphics::OpenGraphics(int width, int height, int depth, int hertz, int flags) {
    if (open_) CloseGraphics();
    if (width < 1 || height < 1 || width > 8192 || height > 8192) return false;
    logicalW_ = width;
    logicalH_ = height;
    viewX_ = 0, viewY_ = 0, viewW_ = width, viewH_ = height;
    mapping_ = LogicalMapping{};
    if (!DeviceOpen(width, height, depth != 0, hertz)) return false;
    open_ = true;
    fullScreen_ = depth != 0;
    return true;
}

void Graphics::CloseGraphics(bool keepPictures) {
    if (!open_) return;
    DeviceClose(keepPictures);
    open_ = false;
    fullScreen_ = false;
}

void Graphics::Flip(int sync) {
    if (!open_) return;
    ++flips_;
    DeviceFlip(sync);
}

// The framework reads the window origin and the cursor in desktop coordinates
// counted from the bottom (a Cocoa habit) and turns them into a pointer position:
//   ClientY = DesktopHeight - (OriginY + ScreenHeight)   in a window,
//   ClientY = -OriginY                                   in full screen,
//   pointer = (cursorX - ClientX, DesktopHeight - cursorY - ClientY).
// X11 and Wayland cannot tell a window where it is reliably, so we report a desktop
// exactly the size of the logical screen, the window's origin at (0, 0) in both
// modes (so ClientX = ClientY = 0), and the cursor as (logical x, DesktopHeight -
// logical y). Both formulas then yield the pointer in logical window coordinates,
// whatever the real desktop, window position, scaling or letterboxing.
int Graphics::ActiveWindow() const {
    return open_ && !fullScreen_ ? 1 : 0;
}

void Graphics::DesktopSize(int& width, int& height) const {
    width = kDesktopWidth;
    height = kDesktopHeight;
}

void Graphics::WindowOrigin(int, int& x, int& y) const {
    x = 0;
    y = 0;
}

bool Graphics::CursorPosition(int& x, int& y) const {
    // Without a display the pointer rests where it was last put (at first the logical
    // origin): the pointer's drawing reads it back every frame, so reporting the origin
    // always would snap the game's pointer there after each frame.
    x = cursorX_;
    y = kDesktopHeight - cursorY_;
    return true;
}

void Graphics::RealDesktopSize(int& width, int& height) const {
    width = kDesktopWidth;
    height = kDesktopHeight;
}

// ---- State -------------------------------------------------------------------------

namespace {
constexpr int kCollisionMargin = 1024;
int Clamp255(int v) {
    return v < 0 ? 0 : v > 255 ? 255 : v;
}
}  // namespace

void Graphics::SetColor(int r, int g, int b) {
    red_ = Clamp255(r), green_ = Clamp255(g), blue_ = Clamp255(b);
}

void Graphics::SetAlpha(float alpha) {
    alpha_ = alpha < 0.0f ? 0.0f : alpha > 1.0f ? 1.0f : alpha;
    if (std::isnan(alpha)) alpha_ = 0.0f;
}

void Graphics::SetScale(float x, float y) {
    scaleX_ = x, scaleY_ = y;
    UpdateMatrix();
}

void Graphics::SetRotation(float degrees) {
    rotation_ = degrees;
    UpdateMatrix();
}

void Graphics::UpdateMatrix() {
    // Scale first, then rotate clockwise on the screen (y grows downwards).
    const double rad = double(rotation_) * 3.14159265358979323846 / 180.0;
    const float c = float(std::cos(rad)), s = float(std::sin(rad));
    ma_ = c * scaleX_;
    mb_ = -s * scaleY_;
    mc_ = s * scaleX_;
    md_ = c * scaleY_;
}

void Graphics::SetBlend(int blend) {
    if (blend < MASKBLEND || blend > SHADEBLEND || blend == blend_) return;
    DeviceStateChanged();
    blend_ = blend;
}

void Graphics::SetViewport(int x, int y, int width, int height) {
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    if (x == viewX_ && y == viewY_ && width == viewW_ && height == viewH_) return;
    DeviceStateChanged();
    viewX_ = x, viewY_ = y, viewW_ = width, viewH_ = height;
}

void Graphics::GetViewport(int& x, int& y, int& width, int& height) const {
    x = viewX_, y = viewY_, width = viewW_, height = viewH_;
}

void Graphics::SetClsColor(int r, int g, int b) {
    clsR_ = Clamp255(r), clsG_ = Clamp255(g), clsB_ = Clamp255(b);
}

// ---- Drawing -------------------------------------------------------------------------

Quad Graphics::TransformRect(float x, float y, float w, float h, float hx, float hy) const {
    const float lx[4] = {-hx, w - hx, w - hx, -hx};
    const float ly[4] = {-hy, -hy, h - hy, h - hy};
    Quad q;
    const float px = x + originX_, py = y + originY_;
    for (int i = 0; i < 4; ++i) {
        q.x[i] = px + ma_ * lx[i] + mb_ * ly[i];
        q.y[i] = py + mc_ * lx[i] + md_ * ly[i];
    }
    return q;
}

void Graphics::Cls() {
    if (open_) DeviceCls();
}

void Graphics::DrawImage(const ImagePtr& image, float x, float y, int frame) {
    if (!image || !open_) return;
    Image::Frame* f = image->FrameAt(frame);
    if (!f) return;
    const float w = float(image->Width()), h = float(image->Height());
    const Quad q = TransformRect(x, y, w, h, image->HandleX(), image->HandleY());
    const float u[4] = {0, w, w, 0}, v[4] = {0, 0, h, h};
    DeviceQuad(f, image->Flags(), q, u, v);
}

void Graphics::DrawSubImageRect(const ImagePtr& image, float x, float y, float w, float h, float sx,
                                float sy, float sw, float sh, float hx, float hy, int frame) {
    if (!image || !open_ || !(sw > 0.0f) || !(sh > 0.0f)) return;
    Image::Frame* f = image->FrameAt(frame);
    if (!f) return;
    const float fw = float(image->Width()), fh = float(image->Height());
    const float kx = w / sw, ky = h / sh;
    // Cut the source to the frame and the destination with it.
    float u0 = sx, u1 = sx + sw, v0 = sy, v1 = sy + sh;
    if (u0 < 0.0f) u0 = 0.0f;
    if (v0 < 0.0f) v0 = 0.0f;
    if (u1 > fw) u1 = fw;
    if (v1 > fh) v1 = fh;
    if (!(u1 > u0) || !(v1 > v0)) return;
    const float left = (u0 - sx) * kx, top = (v0 - sy) * ky;
    const Quad q = TransformRect(x, y, (u1 - u0) * kx, (v1 - v0) * ky, hx - left, hy - top);
    const float u[4] = {u0, u1, u1, u0}, v[4] = {v0, v0, v1, v1};
    DeviceQuad(f, image->Flags(), q, u, v);
}

void Graphics::DrawImageRect(const ImagePtr& image, float x, float y, float w, float h, int frame) {
    if (!image) return;
    const float iw = float(image->Width()), ih = float(image->Height());
    DrawSubImageRect(image, x, y, w, h, 0, 0, iw, ih, image->HandleX() * w / iw,
                     image->HandleY() * h / ih, frame);
}

void Graphics::DrawRect(float x, float y, float width, float height) {
    if (!open_) return;
    DeviceQuad(nullptr, 0, TransformRect(x, y, width, height, 0, 0), nullptr, nullptr);
}

void Graphics::DrawOval(float x, float y, float width, float height) {
    if (!open_) return;
    const float rx = width / 2.0f, ry = height / 2.0f;
    const float perimeter = 2.0f * 3.14159265f * std::sqrt((rx * rx + ry * ry) / 2.0f);
    const float segments = perimeter / 3.0f;  // NaN and huge sizes end up in range
    const int n = segments > 256.0f ? 256 : segments >= 12.0f ? int(segments) : 12;
    float px[256], py[256];
    const float cx = x + originX_, cy = y + originY_;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * 3.14159265358979323846 * i / n;
        const float lx = rx + rx * float(std::cos(a)), ly = ry + ry * float(std::sin(a));
        px[i] = cx + ma_ * lx + mb_ * ly;
        py[i] = cy + mc_ * lx + md_ * ly;
    }
    DevicePolygon(px, py, n);
}

void Graphics::DrawLine(float x1, float y1, float x2, float y2) {
    if (!open_) return;
    // A band of the line width around the line through the pixel centres, from half
    // a pixel before the first centre to half a pixel before (or, with the last
    // pixel, after) the last one: a straight line covers exactly its pixels.
    const float dx = x2 - x1, dy = y2 - y1;
    const float len = std::sqrt(dx * dx + dy * dy);
    float ux = 1.0f, uy = 0.0f;
    if (len > 0.0f) ux = dx / len, uy = dy / len;
    const float half = lineWidth_ / 2.0f;
    const float ext = drawLastPixel_ ? 0.5f : -0.5f;
    const float ax = 0.5f - 0.5f * ux, ay = 0.5f - 0.5f * uy;
    const float bx = dx + 0.5f + ext * ux, by = dy + 0.5f + ext * uy;
    if (!drawLastPixel_ && len < 1.0f) return;
    const float nx = -uy * half, ny = ux * half;
    const float lx[4] = {ax + nx, bx + nx, bx - nx, ax - nx};
    const float ly[4] = {ay + ny, by + ny, by - ny, ay - ny};
    float px[4], py[4];
    const float ox = x1 + originX_, oy = y1 + originY_;
    for (int i = 0; i < 4; ++i) {
        px[i] = ox + ma_ * lx[i] + mb_ * ly[i];
        py[i] = oy + mc_ * lx[i] + md_ * ly[i];
    }
    DevicePolygon(px, py, 4);
}

void Graphics::Plot(float x, float y) {
    if (!open_) return;
    const float px = x + originX_, py = y + originY_;
    Quad q{{px, px + 1, px + 1, px}, {py, py, py + 1, py + 1}};
    DeviceQuad(nullptr, 0, q, nullptr, nullptr);
}

void Graphics::DrawText(const String& text, float x, float y) {
    if (open_) DrawGlyphs(text, x, y);
}

void Graphics::DrawGlyphs(const String& text, float x, float y) {
    ImageFontPtr font = GetImageFont();
    if (!font) return;
    float pen = 0.0f;
    ImageFont::ForEachCode(text, [&](char32_t c) {
        const ImageFont::Glyph& g = font->GetGlyph(c);
        if (g.page >= 0) {
            const ImagePtr& page = font->Page(g.page);
            const float gw = float(g.width), gh = float(g.height);
            const Quad q = TransformRect(x, y, gw, gh, -(pen + float(g.left)), -float(g.top));
            const float u[4] = {float(g.px), float(g.px) + gw, float(g.px) + gw, float(g.px)};
            const float v[4] = {float(g.py), float(g.py), float(g.py) + gh, float(g.py) + gh};
            DeviceQuad(page->FrameAt(0), page->Flags(), q, u, v);
        }
        pen += float(g.advance);
    });
}

// ---- Images -----------------------------------------------------------------------------

void Graphics::SetMaskColor(int r, int g, int b) {
    if (r < 0 || g < 0 || b < 0) {
        maskR_ = maskG_ = maskB_ = -1;
        return;
    }
    maskR_ = Clamp255(r), maskG_ = Clamp255(g), maskB_ = Clamp255(b);
}

void Graphics::ApplyMask(Pixmap& p) const {
    if (maskR_ >= 0) ClearColourKey(p, MaskKey());
}

ImagePtr Graphics::Finish(ImagePtr image) {
    if (!image) return nullptr;
    image->SetMask(maskR_, maskG_, maskB_);
    if (autoMidHandle_) {
        image->SetHandle(float(image->Width()) / 2.0f, float(image->Height()) / 2.0f);
    }
    return image;
}

void Graphics::PrefetchPictures(const std::vector<String>& paths) {
    std::vector<PictureRequest> files;
    files.reserve(paths.size());
    for (const String& p : paths) files.push_back({p});
    PrefetchPictures(std::move(files));
}

void Graphics::PrefetchPictures(std::vector<PictureRequest> files) {
    // Pixel buffers are freed soon after they are made (decoded, uploaded, dropped),
    // many of them by another thread than the one that made them. A fixed threshold
    // keeps every buffer of 64 KB or more in its own mapping, given back to the
    // system when freed, instead of letting the allocator raise its threshold and
    // keep the freed pictures in the workers' heaps.
    mallopt(M_MMAP_THRESHOLD, 64 << 10);
    for (PictureRequest& f : files) f.path = LowerForData(f.path);
    prefetch_.reset();
    PrefetchWork work;
    if (maskR_ >= 0) work.maskKey = MaskKey();
    work.measureCover = MeasuresCover();
    // The decoded pictures waiting for their upload: enough to keep every core
    // busy, little enough not to hold the whole start-up in memory twice.
    constexpr std::size_t kBytesAhead = std::size_t(16) << 20;
    prefetch_ =
        std::make_unique<PicturePrefetch>(std::move(files), work, UsableCores(), kBytesAhead);
}

namespace {
// glibc's own starting threshold, and a heap top of a few frames' working blocks.
constexpr int kHeapBlocksBelow = 128 << 10;
constexpr int kHeapKeptOnTop = 8 << 20;
}  // namespace

void Graphics::EndPrefetch() {
    if (!prefetch_) return;
    prefetch_.reset();
    // What the loading freed in the allocator's heaps goes back to the system.
    malloc_trim(0);
    // Past the loading, blocks under the allocator's usual threshold come from its heap
    // again. Under the loading's own threshold software GL's working blocks (about 68 KB,
    // a score of them taken and dropped every frame) were each a mapping of their own:
    // mapped, faulted in page by page, cleared and unmapped again each frame, a third of
    // the drawing thread's time on a busy farm. The heap keeps a few frames' worth of
    // them at its top instead of handing it back and taking it again each frame.
    mallopt(M_MMAP_THRESHOLD, kHeapBlocksBelow);
    mallopt(M_TRIM_THRESHOLD, kHeapKeptOnTop);
}

Graphics::PrefetchCounts Graphics::PrefetchTaken() const {
    if (!prefetch_) return {};
    const auto counts = prefetch_->Taken();
    return {counts.taken, counts.missed};
}

Graphics::Prefetched Graphics::TakePrefetched(const String& path, PrefetchedPicture& picture) {
    if (!prefetch_ || !prefetch_->Take(path, picture)) return Prefetched::No;
    if (picture.frames.empty()) return Prefetched::Failed;
    // Cleared with another mask colour than the one in force now (it was changed since
    // the start): to be read again.
    const std::int64_t key = maskR_ >= 0 ? std::int64_t(MaskKey()) : -1;
    if (prefetch_->Work().maskKey != key) return Prefetched::No;
    return picture.cut ? Prefetched::Cut : Prefetched::Whole;
}

void Graphics::ReleaseLater(PixmapPtr pixels) {
    // Only large buffers are worth the trip: they go back to the system page by page.
    constexpr std::size_t kLarge = std::size_t(64) << 10;
    if (prefetch_ && pixels &&
        std::size_t(pixels->Pitch()) * std::size_t(pixels->Height()) >= kLarge) {
        prefetch_->Release(std::move(pixels));
    }
}

ImagePtr Graphics::LoadImage(const String& path, int flags) {
    PrefetchedPicture decoded;
    switch (TakePrefetched(path, decoded)) {
        case Prefetched::Failed:
            return nullptr;
        case Prefetched::Whole: {
            ImagePtr image = Finish(
                Image::FromPixmaps(std::move(decoded.frames), flags < 0 ? autoFlags_ : flags));
            if (image) PrepareFrames(image);
            return image;
        }
        case Prefetched::Cut:  // prefetched for a strip's load: read whole below
        case Prefetched::No:
            break;
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) return nullptr;
    return LoadImageFromMemory(bytes.data(), bytes.size(), flags);
}

ImagePtr Graphics::LoadImageFromMemory(const std::uint8_t* data, std::size_t size, int flags) {
    PixmapPtr p = LoadPixmapFromMemory(data, size);
    if (!p) return nullptr;
    ApplyMask(*p);
    return Finish(Image::FromPixmaps({p}, flags < 0 ? autoFlags_ : flags));
}

ImagePtr Graphics::LoadImageFromPixmap(const PixmapPtr& pixmap, int flags) {
    if (!pixmap) return nullptr;
    return Finish(
        Image::FromPixmaps({pixmap->Convert(PF_BGRA8888)}, flags < 0 ? autoFlags_ : flags));
}

ImagePtr Graphics::LoadAnimImage(const String& path, int cellW, int cellH, int first, int count,
                                 int flags) {
    PrefetchedPicture decoded;
    ImagePtr image;
    switch (TakePrefetched(path, decoded)) {
        case Prefetched::Failed:
            return nullptr;
        case Prefetched::Cut:
            if (decoded.cellW != cellW || decoded.cellH != cellH || decoded.first != first ||
                decoded.count != count) {
                break;  // cut into other cells: read again below
            }
            image = Finish(
                Image::FromPixmaps(std::move(decoded.frames), flags < 0 ? autoFlags_ : flags));
            if (image) PrepareFrames(image);
            return image;
        case Prefetched::Whole:
            image = LoadAnimImageFromPixmap(decoded.frames[0], cellW, cellH, first, count, flags);
            ReleaseLater(std::move(decoded.frames[0]));  // the strip: its cells are copies
            if (image) PrepareFrames(image);
            return image;
        case Prefetched::No:
            break;
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) return nullptr;
    return LoadAnimImageFromMemory(bytes.data(), bytes.size(), cellW, cellH, first, count, flags);
}

ImagePtr Graphics::LoadAnimImageFromMemory(const std::uint8_t* data, std::size_t size, int cellW,
                                           int cellH, int first, int count, int flags) {
    PixmapPtr p = LoadPixmapFromMemory(data, size);
    if (!p) return nullptr;
    ApplyMask(*p);
    return LoadAnimImageFromPixmap(p, cellW, cellH, first, count, flags);
}

ImagePtr Graphics::LoadAnimImageFromPixmap(const PixmapPtr& pixmap, int cellW, int cellH, int first,
                                           int count, int flags) {
    if (!pixmap) return nullptr;
    std::vector<PixmapPtr> frames = CutCells(*pixmap, cellW, cellH, first, count);
    if (frames.empty()) return nullptr;
    return Finish(Image::FromPixmaps(std::move(frames), flags < 0 ? autoFlags_ : flags));
}

ImagePtr Graphics::CreateImage(int width, int height, int frames, int flags) {
    return Finish(Image::Create(width, height, frames, flags < 0 ? autoFlags_ : flags));
}

void Graphics::GrabImage(const ImagePtr& image, int x, int y, int frame) {
    if (!image || !image->FrameAt(frame)) return;
    PixmapPtr p = GrabPixmap(x, y, image->Width(), image->Height());
    if (p) image->SetFramePixmap(frame, p);
}

PixmapPtr Graphics::GrabPixmap(int x, int y, int width, int height) {
    PixmapPtr p = Pixmap::Create(width, height);
    if (!p) return nullptr;
    if (!open_ || !DeviceGrab(x, y, *p)) {
        p->ClearPixels(0xff000000u | (std::uint32_t(clsR_) << 16) | (clsG_ << 8) | clsB_);
    }
    return p;
}

// ---- Fonts --------------------------------------------------------------------------------

ImageFontPtr Graphics::LoadImageFont(const std::uint8_t* data, std::size_t size, int height) {
    return ImageFont::Create(freetype_, data, size, height);
}

ImageFontPtr Graphics::LoadImageFont(const String& path, int height) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) return nullptr;
    return LoadImageFont(bytes.data(), bytes.size(), height);
}

void Graphics::SetImageFont(const ImageFontPtr& font) {
    font_ = font;
}

ImageFontPtr Graphics::GetImageFont() {
    return font_ ? font_ : DefaultFont();
}

ImageFontPtr Graphics::DefaultFont() {
    if (!defaultFontTried_) {
        defaultFontTried_ = true;
        // The game ships DejaVu Sans in its share folder; a system copy will do too.
        const String shipped = FromUtf8(Platform().dataPrefix + "fonts/DejaVuSans.ttf");
        defaultFont_ = LoadImageFont(shipped, 14);
        if (!defaultFont_) {
            defaultFont_ = LoadImageFont(S("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), 14);
        }
    }
    return defaultFont_;
}

int Graphics::TextWidth(const String& text) {
    ImageFontPtr f = GetImageFont();
    return f ? f->TextWidth(text) : 0;
}

int Graphics::TextHeight(const String&) {
    ImageFontPtr f = GetImageFont();
    return f ? f->Height() : 0;
}

// ---- Collision layers ------------------------------------------------------------------------

bool Graphics::PlaceEntry(CollisionEntry& e, float x, float y) const {
    const float det = ma_ * md_ - mb_ * mc_;
    if (!(std::fabs(det) > 1e-12f) || !(e.w > 0.0f) || !(e.h > 0.0f)) return false;
    e.ia = md_ / det, e.ib = -mb_ / det, e.ic = -mc_ / det, e.id = ma_ / det;
    e.tx = x + originX_, e.ty = y + originY_;
    const Quad q = TransformRect(x, y, e.w, e.h, e.hx, e.hy);
    float minX = q.x[0], maxX = q.x[0], minY = q.y[0], maxY = q.y[0];
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, q.x[i]), maxX = std::max(maxX, q.x[i]);
        minY = std::min(minY, q.y[i]), maxY = std::max(maxY, q.y[i]);
    }
    // A sane range, so that a wild transform cannot make a test loop for ages.
    const float lim = float(1 << 16);
    if (!(minX > -lim && maxX < lim && minY > -lim && maxY < lim)) return false;
    // Only pixels near the screen take part: tests stay cheap whatever the sizes.
    e.x0 = std::max(-kCollisionMargin, int(std::floor(minX)));
    e.y0 = std::max(-kCollisionMargin, int(std::floor(minY)));
    e.x1 = std::min(logicalW_ + kCollisionMargin, int(std::ceil(maxX)));
    e.y1 = std::min(logicalH_ + kCollisionMargin, int(std::ceil(maxY)));
    return true;
}

std::vector<CollisionObject> Graphics::Collide(CollisionEntry& e, float x, float y,
                                               std::uint32_t testMask, std::uint32_t writeMask) {
    std::vector<CollisionObject> hits;
    if (!PlaceEntry(e, x, y)) return hits;
    for (int layer = 0; layer < 32; ++layer) {
        if (!(testMask & (1u << layer))) continue;
        for (const CollisionEntry& o : layers_[std::size_t(layer)]) {
            const int x0 = std::max(e.x0, o.x0), x1 = std::min(e.x1, o.x1);
            const int y0 = std::max(e.y0, o.y0), y1 = std::min(e.y1, o.y1);
            bool hit = false;
            for (int py = y0; py < y1 && !hit; ++py)
                for (int px = x0; px < x1 && !hit; ++px) hit = e.Covers(px, py) && o.Covers(px, py);
            if (hit) hits.push_back(o.object);
        }
    }
    for (int layer = 0; layer < 32; ++layer)
        if (writeMask & (1u << layer)) layers_[std::size_t(layer)].push_back(e);
    return hits;
}

std::vector<CollisionObject> Graphics::CollideImage(const ImagePtr& image, float x, float y,
                                                    int frame, std::uint32_t testMask,
                                                    std::uint32_t writeMask,
                                                    CollisionObject object) {
    if (!image || !image->FrameAt(frame)) return {};
    CollisionEntry e;
    e.pixmap = image->FramePixels(frame);
    e.w = float(image->Width()), e.h = float(image->Height());
    e.hx = image->HandleX(), e.hy = image->HandleY();
    e.object = std::move(object);
    return Collide(e, x, y, testMask, writeMask);
}

std::vector<CollisionObject> Graphics::CollideRect(float x, float y, float w, float h,
                                                   std::uint32_t testMask, std::uint32_t writeMask,
                                                   CollisionObject object) {
    // A rectangle is a frame all of whose pixels are solid.
    CollisionEntry e;
    e.w = w, e.h = h;
    e.object = std::move(object);
    return Collide(e, x, y, testMask, writeMask);
}

void Graphics::ResetCollisions(std::uint32_t mask) {
    for (int layer = 0; layer < 32; ++layer)
        if (mask & (1u << layer)) layers_[std::size_t(layer)].clear();
}

// ---- Free functions ----------------------------------------------------------------------------

namespace {
Graphics& G() {
    return *Platform().graphics;
}
}  // namespace

int CountGraphicsModes() {
    return G().CountGraphicsModes();
}
bool GetGraphicsMode(int index, int& width, int& height, int& depth, int& hertz) {
    return G().GetGraphicsMode(index, width, height, depth, hertz);
}
bool GraphicsModeExists(int width, int height, int depth, int hertz) {
    return G().GraphicsModeExists(width, height, depth, hertz);
}
bool OpenGraphics(int width, int height, int depth, int hertz, int flags) {
    return G().OpenGraphics(width, height, depth, hertz, flags);
}
void EndGraphics() {
    G().CloseGraphics();
}
void EndGraphicsForGood() {
    G().CloseGraphics(false);
}
bool GraphicsOpen() {
    return G().GraphicsOpen();
}
int GraphicsWidth() {
    return G().GraphicsWidth();
}
int GraphicsHeight() {
    return G().GraphicsHeight();
}
void Flip(int sync) {
    G().Flip(sync);
}
void ShowMouse() {
    G().ShowMouse();
}
void HideMouse() {
    G().HideMouse();
}
void MoveMouse(int x, int y) {
    if (const auto& trace = Platform().inputTrace) trace(-1, 0, x, y);
    G().MoveMouse(x, y);
}

void SetColor(int r, int g, int b) {
    G().SetColor(r, g, b);
}
void GetColor(int& r, int& g, int& b) {
    G().GetColor(r, g, b);
}
void SetAlpha(float alpha) {
    G().SetAlpha(alpha);
}
float GetAlpha() {
    return G().GetAlpha();
}
void SetScale(float x, float y) {
    G().SetScale(x, y);
}
void GetScale(float& x, float& y) {
    G().GetScale(x, y);
}
void SetRotation(float degrees) {
    G().SetRotation(degrees);
}
float GetRotation() {
    return G().GetRotation();
}
void GetTransform(float& ix, float& iy, float& jx, float& jy) {
    G().GetTransform(ix, iy, jx, jy);
}
void SetBlend(int blend) {
    G().SetBlend(blend);
}
int GetBlend() {
    return G().GetBlend();
}
void SetOrigin(float x, float y) {
    G().SetOrigin(x, y);
}
void GetOrigin(float& x, float& y) {
    G().GetOrigin(x, y);
}
void SetViewport(int x, int y, int width, int height) {
    G().SetViewport(x, y, width, height);
}
void GetViewport(int& x, int& y, int& width, int& height) {
    G().GetViewport(x, y, width, height);
}
void SetClsColor(int r, int g, int b) {
    G().SetClsColor(r, g, b);
}
void GetClsColor(int& r, int& g, int& b) {
    G().GetClsColor(r, g, b);
}
void SetLineWidth(float width) {
    G().SetLineWidth(width);
}
float GetLineWidth() {
    return G().GetLineWidth();
}
void SetDrawLastPixel(bool on) {
    G().SetDrawLastPixel(on);
}

void Cls() {
    G().Cls();
}
void DrawImage(const ImagePtr& image, float x, float y, int frame) {
    G().DrawImage(image, x, y, frame);
}
void DrawSubImageRect(const ImagePtr& image, float x, float y, float w, float h, float sx, float sy,
                      float sw, float sh, float hx, float hy, int frame) {
    G().DrawSubImageRect(image, x, y, w, h, sx, sy, sw, sh, hx, hy, frame);
}
void DrawImageRect(const ImagePtr& image, float x, float y, float w, float h, int frame) {
    G().DrawImageRect(image, x, y, w, h, frame);
}
void DrawRect(float x, float y, float width, float height) {
    G().DrawRect(x, y, width, height);
}
void DrawOval(float x, float y, float width, float height) {
    G().DrawOval(x, y, width, height);
}
void DrawLine(float x1, float y1, float x2, float y2) {
    G().DrawLine(x1, y1, x2, y2);
}
void Plot(float x, float y) {
    G().Plot(x, y);
}
void DrawText(const String& text, float x, float y) {
    G().DrawText(text, x, y);
}

ImagePtr LoadImage(const String& path, int flags) {
    return G().LoadImage(path, flags);
}
ImagePtr LoadImage(const std::vector<std::uint8_t>& bytes, int flags) {
    return G().LoadImageFromMemory(bytes.data(), bytes.size(), flags);
}
ImagePtr LoadImage(const PixmapPtr& pixmap, int flags) {
    return G().LoadImageFromPixmap(pixmap, flags);
}
ImagePtr LoadAnimImage(const String& path, int cellW, int cellH, int first, int count, int flags) {
    return G().LoadAnimImage(path, cellW, cellH, first, count, flags);
}
ImagePtr LoadAnimImage(const std::vector<std::uint8_t>& bytes, int cellW, int cellH, int first,
                       int count, int flags) {
    return G().LoadAnimImageFromMemory(bytes.data(), bytes.size(), cellW, cellH, first, count,
                                       flags);
}
ImagePtr LoadAnimImage(const PixmapPtr& pixmap, int cellW, int cellH, int first, int count,
                       int flags) {
    return G().LoadAnimImageFromPixmap(pixmap, cellW, cellH, first, count, flags);
}
ImagePtr CreateImage(int width, int height, int frames, int flags) {
    return G().CreateImage(width, height, frames, flags);
}
int ImageWidth(const ImagePtr& image) {
    return image ? image->Width() : 0;
}
int ImageHeight(const ImagePtr& image) {
    return image ? image->Height() : 0;
}
int CountFrames(const ImagePtr& image) {
    return image ? image->Frames() : 0;
}
void SetImageHandle(const ImagePtr& image, float x, float y) {
    if (image) image->SetHandle(x, y);
}
float ImageXHandle(const ImagePtr& image) {
    return image ? image->HandleX() : 0.0f;
}
float ImageYHandle(const ImagePtr& image) {
    return image ? image->HandleY() : 0.0f;
}
void MidHandleImage(const ImagePtr& image) {
    if (image) image->SetHandle(float(image->Width()) / 2.0f, float(image->Height()) / 2.0f);
}
void AutoMidHandle(bool on) {
    G().AutoMidHandle(on);
}
void AutoImageFlags(int flags) {
    G().AutoImageFlags(flags);
}
void SetMaskColor(int r, int g, int b) {
    G().SetMaskColor(r, g, b);
}
void GetMaskColor(int& r, int& g, int& b) {
    G().GetMaskColor(r, g, b);
}
PixmapPtr LockImage(const ImagePtr& image, int frame) {
    return image ? image->Lock(frame) : nullptr;
}
void UnlockImage(const ImagePtr& image, int frame) {
    if (image) image->Unlock(frame);
}
void GrabImage(const ImagePtr& image, int x, int y, int frame) {
    G().GrabImage(image, x, y, frame);
}
PixmapPtr GrabPixmap(int x, int y, int width, int height) {
    return G().GrabPixmap(x, y, width, height);
}
bool FrameShown() {
    return G().FrameShown();
}
void PrepareFrames(const ImagePtr& image) {
    G().PrepareFrames(image);
}

void PrefetchPictures(const std::vector<String>& paths) {
    G().PrefetchPictures(paths);
}
void PrefetchPictures(std::vector<PictureRequest> files) {
    G().PrefetchPictures(std::move(files));
}

void EndPrefetch() {
    G().EndPrefetch();
}

ImageFontPtr LoadImageFont(const std::vector<std::uint8_t>& bytes, int height) {
    return G().LoadImageFont(bytes.data(), bytes.size(), height);
}
ImageFontPtr LoadImageFont(const String& path, int height) {
    return G().LoadImageFont(path, height);
}
void SetImageFont(const ImageFontPtr& font) {
    G().SetImageFont(font);
}
ImageFontPtr GetImageFont() {
    return G().GetImageFont();
}
int TextWidth(const String& text) {
    return G().TextWidth(text);
}
int TextHeight(const String& text) {
    return G().TextHeight(text);
}

std::vector<CollisionObject> CollideImage(const ImagePtr& image, float x, float y, int frame,
                                          std::uint32_t testMask, std::uint32_t writeMask,
                                          CollisionObject object) {
    return G().CollideImage(image, x, y, frame, testMask, writeMask, std::move(object));
}
std::vector<CollisionObject> CollideRect(float x, float y, float w, float h, std::uint32_t testMask,
                                         std::uint32_t writeMask, CollisionObject object) {
    return G().CollideRect(x, y, w, h, testMask, writeMask, std::move(object));
}
void ResetCollisions(std::uint32_t mask) {
    G().ResetCollisions(mask);
}

int ActiveWindow() {
    return G().ActiveWindow();
}
void DesktopSize(int& width, int& height) {
    G().DesktopSize(width, height);
}
void WindowOrigin(int window, int& x, int& y) {
    G().WindowOrigin(window, x, y);
}
bool CursorPosition(int& x, int& y) {
    return G().CursorPosition(x, y);
}

}  // namespace plat
