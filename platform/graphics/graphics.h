// Display and the immediate-mode 2-D drawing layer.
//
// One global draw state (colour, alpha, scale, rotation, blend, origin, viewport,
// clear colour, line width, image font) that every draw reads. The service object
// below holds it; the free functions at the end forward to Platform().graphics
// under the runtime's names. This class itself is the null back end: it keeps the
// whole state, loads pictures and fonts, answers sizes, pixmaps and collision
// layers, and draws nothing. The OpenGL back end derives from it and only adds the
// device: window, context, batching and read-back.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/string.h"
#include "platform/graphics/image.h"
#include "platform/graphics/picture_request.h"
#include "platform/graphics/pixmap.h"
#include "platform/graphics/viewport.h"

namespace plat {

enum BlendMode : int {
    MASKBLEND = 1,   // alpha test: pixels with alpha below one half are skipped
    SOLIDBLEND = 2,  // no blending: the picture replaces what is below
    ALPHABLEND = 3,  // alpha blending
    LIGHTBLEND = 4,  // additive: the picture (times alpha) is added to what is below
    SHADEBLEND = 5,  // multiply: what is below is darkened by the picture
};

// Flags of OpenGraphics: the runtime's back-buffer flag (always honoured).
enum GraphicsFlags : int { GRAPHICS_BACKBUFFER = 0x2 };

class ImageFont;
class PicturePrefetch;
struct PrefetchedPicture;
using ImageFontPtr = std::shared_ptr<ImageFont>;

// What a collision test returns: the objects written together with the frames or
// rectangles that were hit. Any object the caller likes (a String, a map object).
using CollisionObject = std::shared_ptr<void>;

// One drawn quad corner set, in logical pixels, after the full transform.
struct Quad {
    float x[4];
    float y[4];
};

class Graphics {
public:
    Graphics();
    virtual ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // ---- Display -------------------------------------------------------------
    // The one mode we offer: 1024 x 768 x 32 (full screen scales the desktop).
    int CountGraphicsModes() const { return 1; }
    bool GetGraphicsMode(int index, int& width, int& height, int& depth, int& hertz) const;
    bool GraphicsModeExists(int width, int height, int depth = 0, int hertz = 0) const;
    // depth 0 opens a window; any other depth opens desktop full screen with the
    // width x height image scaled and letterboxed. False when it cannot open.
    bool OpenGraphics(int width, int height, int depth = 0, int hertz = 60, int flags = 0);
    // Pictures whose pixels only the video memory holds are read back first, so that
    // they can be drawn after the next opening; at the program's end, when no opening
    // follows, keepPictures false spares that readback and lets them go.
    void CloseGraphics(bool keepPictures = true);
    bool GraphicsOpen() const { return open_; }
    bool FullScreen() const { return open_ && fullScreen_; }
    int GraphicsWidth() const { return open_ ? logicalW_ : 0; }
    int GraphicsHeight() const { return open_ ? logicalH_ : 0; }
    // sync 1 waits for the vertical blank, 0 flips at once, -1 paces the flips at
    // the display's refresh rate itself.
    void Flip(int sync = -1);
    // Flips of an open display so far (the frames shown).
    int Flips() const { return flips_; }
    // Whether what is drawn now reaches the screen: false without a display that shows
    // anything, and while the window was found minimised or hidden at the last flip
    // (its drawing is dropped, so a grab would read an older frame).
    virtual bool FrameShown() const { return false; }
    virtual void ShowMouse() {}
    virtual void HideMouse() {}
    // Moves the system pointer to a logical position. Without a display the pointer
    // stays where it was last put, as a real one does.
    virtual void MoveMouse(int x, int y) {
        cursorX_ = x;
        cursorY_ = y;
    }

    // Window-system queries, in the bottom-origin form the framework expects (see
    // the comment at their definition for how they map to our window).
    int ActiveWindow() const;
    void DesktopSize(int& width, int& height) const;
    void WindowOrigin(int window, int& x, int& y) const;
    // False when the platform gives no cursor position.
    virtual bool CursorPosition(int& x, int& y) const;

    // The window -> logical mapping the input layer uses.
    const LogicalMapping& Mapping() const { return mapping_; }
    void SetMapping(const LogicalMapping& m) { mapping_ = m; }
    // Facts for the input layer (see display_internal.h).
    virtual std::uint32_t NativeWindowId() const { return 0; }
    virtual void RealDesktopSize(int& width, int& height) const;
    // Re-reads the window's size and letterboxing after a resize.
    virtual void RefreshMapping() {}

    // ---- Draw state ----------------------------------------------------------
    void SetColor(int r, int g, int b);
    void GetColor(int& r, int& g, int& b) const { r = red_, g = green_, b = blue_; }
    void SetAlpha(float alpha);
    float GetAlpha() const { return alpha_; }
    void SetScale(float x, float y);
    void GetScale(float& x, float& y) const { x = scaleX_, y = scaleY_; }
    void SetRotation(float degrees);
    float GetRotation() const { return rotation_; }
    // The matrix that scale and rotation make: an offset (dx, dy) lands at
    // (dx ix + dy iy, dx jx + dy jy).
    void GetTransform(float& ix, float& iy, float& jx, float& jy) const {
        ix = ma_, iy = mb_, jx = mc_, jy = md_;
    }
    void SetBlend(int blend);
    int GetBlend() const { return blend_; }
    void SetOrigin(float x, float y) { originX_ = x, originY_ = y; }
    void GetOrigin(float& x, float& y) const { x = originX_, y = originY_; }
    void SetViewport(int x, int y, int width, int height);
    void GetViewport(int& x, int& y, int& width, int& height) const;
    void SetClsColor(int r, int g, int b);
    void GetClsColor(int& r, int& g, int& b) const { r = clsR_, g = clsG_, b = clsB_; }
    void SetLineWidth(float width) { lineWidth_ = width > 0.0f ? width : 1.0f; }
    float GetLineWidth() const { return lineWidth_; }
    // Lines normally end one pixel short of their end point; on, they light it.
    void SetDrawLastPixel(bool on) { drawLastPixel_ = on; }
    bool GetDrawLastPixel() const { return drawLastPixel_; }

    // ---- Drawing -------------------------------------------------------------
    void Cls();
    void DrawImage(const ImagePtr& image, float x, float y, int frame = 0);
    // Draws the source rectangle (sx, sy, sw, sh) of a frame into the rectangle of
    // size (w, h) at (x, y); (hx, hy) is the handle inside the destination. The
    // scale multiplies the size, not the position. Source parts outside the frame
    // are cut off (the destination shrinks with them): nothing wraps.
    void DrawSubImageRect(const ImagePtr& image, float x, float y, float w, float h, float sx,
                          float sy, float sw, float sh, float hx = 0.0f, float hy = 0.0f,
                          int frame = 0);
    // The frame stretched to (w, h) at (x, y) through its handle.
    void DrawImageRect(const ImagePtr& image, float x, float y, float w, float h, int frame = 0);
    void DrawRect(float x, float y, float width, float height);
    void DrawOval(float x, float y, float width, float height);
    void DrawLine(float x1, float y1, float x2, float y2);
    void Plot(float x, float y);
    void DrawText(const String& text, float x, float y);

    // ---- Images --------------------------------------------------------------
    ImagePtr LoadImage(const String& path, int flags = -1);
    ImagePtr LoadImageFromMemory(const std::uint8_t* data, std::size_t size, int flags = -1);
    // A picture made from a pixmap's pixels (copied). The mask colour is not applied.
    ImagePtr LoadImageFromPixmap(const PixmapPtr& pixmap, int flags = -1);
    // Cells of cellW x cellH taken row-major; null when the file holds fewer than
    // first + count whole cells.
    ImagePtr LoadAnimImage(const String& path, int cellW, int cellH, int first, int count,
                           int flags = -1);
    ImagePtr LoadAnimImageFromMemory(const std::uint8_t* data, std::size_t size, int cellW,
                                     int cellH, int first, int count, int flags = -1);
    ImagePtr LoadAnimImageFromPixmap(const PixmapPtr& pixmap, int cellW, int cellH, int first,
                                     int count, int flags = -1);
    ImagePtr CreateImage(int width, int height, int frames = 1, int flags = -1);
    // Handles of pictures loaded from now on go to their centre.
    void AutoMidHandle(bool on) { autoMidHandle_ = on; }
    bool AutoMidHandleOn() const { return autoMidHandle_; }
    void AutoImageFlags(int flags) { autoFlags_ = flags < 0 ? kDefaultFlags : flags; }
    int GetAutoImageFlags() const { return autoFlags_; }
    // Pixels of exactly this colour become transparent in pictures loaded from now
    // on. Negative components switch the mask off.
    void SetMaskColor(int r, int g, int b);
    void GetMaskColor(int& r, int& g, int& b) const { r = maskR_, g = maskG_, b = maskB_; }
    // Copies the back buffer at (x, y) into a frame of the image (its size).
    void GrabImage(const ImagePtr& image, int x, int y, int frame = 0);
    // The back buffer's rectangle as a PF_BGRA8888 pixmap (alpha 255). The null
    // back end gives a pixmap of the clear colour.
    PixmapPtr GrabPixmap(int x, int y, int width, int height);
    // Prepares every frame for drawing now (uploads it when a display is open).
    virtual void PrepareFrames(const ImagePtr& image) {}
    // Whether the display may draw a large blended picture in pieces, leaving out its
    // transparent parts and copying its opaque ones (the same pixels; on by default).
    virtual void SetDrawInPieces(bool on) {}
    // Whether the display may draw through its own fragment programs rather than
    // fixed-function texturing (the same pixels, at less cost; on by default).
    virtual void SetFragmentPrograms(bool on) {}

    // ---- Loading many pictures at once -----------------------------------------
    // Decodes these files ahead on worker threads (one per usable core), in their
    // order. Until EndPrefetch, each LoadImage or LoadAnimImage of one of them takes
    // its decoded pixels and prepares the picture at once, on this thread, in the
    // order of the loads; a file that cannot be read or decoded fails its load as
    // usual. Other files load as usual.
    void PrefetchPictures(const std::vector<String>& paths);
    // The same, with strips named with the cells their loads cut them into: those are
    // cut on the workers too.
    void PrefetchPictures(std::vector<PictureRequest> files);
    void EndPrefetch();
    // What the loads took from the files decoded ahead since PrefetchPictures, and how
    // many loads of a file outside them there were (none after EndPrefetch).
    struct PrefetchCounts {
        int taken = 0, missed = 0;
    };
    PrefetchCounts PrefetchTaken() const;

    // ---- Image fonts -----------------------------------------------------------
    // A font from TrueType/OpenType data (copied) at a pixel height; null when
    // FreeType cannot read it.
    ImageFontPtr LoadImageFont(const std::uint8_t* data, std::size_t size, int height);
    ImageFontPtr LoadImageFont(const String& path, int height);
    // Null selects the built-in default font.
    void SetImageFont(const ImageFontPtr& font);
    ImageFontPtr GetImageFont();
    ImageFontPtr DefaultFont();
    // Width and height of the text in the current font in whole pixels, unscaled.
    int TextWidth(const String& text);
    int TextHeight(const String& text);

    // ---- Collision layers --------------------------------------------------------
    // Layers are bits of a 32-bit mask. Each call tests first (the objects of every
    // layer in testMask whose pixels meet the frame's opaque pixels), then writes the
    // frame with the object into every layer of writeMask. The frame is placed as
    // DrawImage would place it, with the current transform.
    std::vector<CollisionObject> CollideImage(const ImagePtr& image, float x, float y, int frame,
                                              std::uint32_t testMask, std::uint32_t writeMask,
                                              CollisionObject object = nullptr);
    std::vector<CollisionObject> CollideRect(float x, float y, float w, float h,
                                             std::uint32_t testMask, std::uint32_t writeMask,
                                             CollisionObject object = nullptr);
    void ResetCollisions(std::uint32_t mask = 0xffffffffu);

    // The full transform of a draw at (x, y) of a w x h area whose handle is (hx, hy).
    Quad TransformRect(float x, float y, float w, float h, float hx, float hy) const;

    static constexpr int kDefaultFlags = MASKEDIMAGE | FILTEREDIMAGE;
    // The desktop the window-system queries report (the logical screen).
    static constexpr int kDesktopWidth = 1024;
    static constexpr int kDesktopHeight = 768;

protected:
    // ---- The device: the null back end has none --------------------------------
    virtual bool DeviceOpen(int width, int height, bool fullScreen, int hertz) { return true; }
    virtual void DeviceClose(bool keepPictures) {}
    virtual void DeviceFlip(int sync) {}
    virtual void DeviceCls() {}
    // A textured (frame != null) or plain quad. u, v in frame pixels.
    virtual void DeviceQuad(Image::Frame* frame, int imageFlags, const Quad& q, const float* u,
                            const float* v) {}
    // A plain convex polygon.
    virtual void DevicePolygon(const float* x, const float* y, int count) {}
    // Reads the back buffer (logical pixels) into a BGRA pixmap; false without one.
    virtual bool DeviceGrab(int x, int y, Pixmap& into) { return false; }
    virtual void DeviceStateChanged() {}
    // Whether the device's uploads use the pictures' cover (quad_split.h): pictures
    // decoded ahead then have it measured on the workers.
    virtual bool MeasuresCover() const { return false; }
    // Pixels the device has done with (a CPU copy dropped after its upload): freed on
    // a decode-ahead worker while one runs, else here and now.
    void ReleaseLater(PixmapPtr pixels);

    bool open_ = false;
    bool fullScreen_ = false;
    int flips_ = 0;
    int logicalW_ = 1024;
    int logicalH_ = 768;
    LogicalMapping mapping_;

    // Draw state, read by the device.
    int red_ = 255, green_ = 255, blue_ = 255;
    float alpha_ = 1.0f;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    int blend_ = SOLIDBLEND;
    float originX_ = 0.0f, originY_ = 0.0f;
    int viewX_ = 0, viewY_ = 0, viewW_ = 1024, viewH_ = 768;
    int clsR_ = 0, clsG_ = 0, clsB_ = 0;
    float lineWidth_ = 1.0f;
    bool drawLastPixel_ = false;
    // The transform: [a b; c d] applied to (dx, dy) offsets.
    float ma_ = 1.0f, mb_ = 0.0f, mc_ = 0.0f, md_ = 1.0f;
    // Where the pointer was last put, in logical pixels.
    int cursorX_ = 0, cursorY_ = 0;

private:
    void UpdateMatrix();
    ImagePtr Finish(ImagePtr image);
    // The decoded pixels of a file: not prefetched (or cleared with another mask
    // colour than the one now), failed, the whole picture, or a strip's cells.
    enum class Prefetched { No, Failed, Whole, Cut };
    Prefetched TakePrefetched(const String& path, PrefetchedPicture& picture);
    void ApplyMask(Pixmap& p) const;
    std::uint32_t MaskKey() const {
        return (std::uint32_t(maskR_) << 16) | (std::uint32_t(maskG_) << 8) | std::uint32_t(maskB_);
    }
    void DrawGlyphs(const String& text, float x, float y);

    bool autoMidHandle_ = false;
    int autoFlags_ = kDefaultFlags;
    int maskR_ = -1, maskG_ = -1, maskB_ = -1;
    ImageFontPtr font_;
    ImageFontPtr defaultFont_;
    bool defaultFontTried_ = false;
    std::shared_ptr<void> freetype_;  // the FreeType library, shared with the fonts
    std::unique_ptr<PicturePrefetch> prefetch_;

    struct CollisionEntry;
    bool PlaceEntry(CollisionEntry& e, float x, float y) const;
    std::vector<CollisionObject> Collide(CollisionEntry& e, float x, float y,
                                         std::uint32_t testMask, std::uint32_t writeMask);
    std::array<std::vector<CollisionEntry>, 32> layers_;
};

// ---- The runtime's names, forwarding to Platform().graphics ---------------------
int CountGraphicsModes();
bool GetGraphicsMode(int index, int& width, int& height, int& depth, int& hertz);
bool GraphicsModeExists(int width, int height, int depth = 0, int hertz = 0);
bool OpenGraphics(int width, int height, int depth = 0, int hertz = 60, int flags = 0);
void EndGraphics();
// The last close of the program: the pictures are let go with the display.
void EndGraphicsForGood();
bool GraphicsOpen();
int GraphicsWidth();
int GraphicsHeight();
void Flip(int sync = -1);
void ShowMouse();
void HideMouse();
void MoveMouse(int x, int y);

void SetColor(int r, int g, int b);
void GetColor(int& r, int& g, int& b);
void SetAlpha(float alpha);
float GetAlpha();
void SetScale(float x, float y);
void GetScale(float& x, float& y);
void SetRotation(float degrees);
float GetRotation();
void GetTransform(float& ix, float& iy, float& jx, float& jy);
void SetBlend(int blend);
int GetBlend();
void SetOrigin(float x, float y);
void GetOrigin(float& x, float& y);
void SetViewport(int x, int y, int width, int height);
void GetViewport(int& x, int& y, int& width, int& height);
void SetClsColor(int r, int g, int b);
void GetClsColor(int& r, int& g, int& b);
void SetLineWidth(float width);
float GetLineWidth();
void SetDrawLastPixel(bool on);

void Cls();
void DrawImage(const ImagePtr& image, float x, float y, int frame = 0);
void DrawSubImageRect(const ImagePtr& image, float x, float y, float w, float h, float sx, float sy,
                      float sw, float sh, float hx = 0.0f, float hy = 0.0f, int frame = 0);
void DrawImageRect(const ImagePtr& image, float x, float y, float w, float h, int frame = 0);
void DrawRect(float x, float y, float width, float height);
void DrawOval(float x, float y, float width, float height);
void DrawLine(float x1, float y1, float x2, float y2);
void Plot(float x, float y);
void DrawText(const String& text, float x, float y);

ImagePtr LoadImage(const String& path, int flags = -1);
ImagePtr LoadImage(const std::vector<std::uint8_t>& bytes, int flags = -1);
ImagePtr LoadImage(const PixmapPtr& pixmap, int flags = -1);
ImagePtr LoadAnimImage(const String& path, int cellW, int cellH, int first, int count,
                       int flags = -1);
ImagePtr LoadAnimImage(const std::vector<std::uint8_t>& bytes, int cellW, int cellH, int first,
                       int count, int flags = -1);
ImagePtr LoadAnimImage(const PixmapPtr& pixmap, int cellW, int cellH, int first, int count,
                       int flags = -1);
ImagePtr CreateImage(int width, int height, int frames = 1, int flags = -1);
int ImageWidth(const ImagePtr& image);
int ImageHeight(const ImagePtr& image);
int CountFrames(const ImagePtr& image);
void SetImageHandle(const ImagePtr& image, float x, float y);
float ImageXHandle(const ImagePtr& image);
float ImageYHandle(const ImagePtr& image);
// Handle at exactly half the frame size (16.5 for a 33-pixel frame).
void MidHandleImage(const ImagePtr& image);
void AutoMidHandle(bool on);
void AutoImageFlags(int flags);
void SetMaskColor(int r, int g, int b);
void GetMaskColor(int& r, int& g, int& b);
PixmapPtr LockImage(const ImagePtr& image, int frame = 0);
void UnlockImage(const ImagePtr& image, int frame = 0);
void GrabImage(const ImagePtr& image, int x, int y, int frame = 0);
PixmapPtr GrabPixmap(int x, int y, int width, int height);
bool FrameShown();
void PrepareFrames(const ImagePtr& image);
void PrefetchPictures(const std::vector<String>& paths);
void PrefetchPictures(std::vector<PictureRequest> files);
void EndPrefetch();

ImageFontPtr LoadImageFont(const std::vector<std::uint8_t>& bytes, int height);
ImageFontPtr LoadImageFont(const String& path, int height);
void SetImageFont(const ImageFontPtr& font);
ImageFontPtr GetImageFont();
int TextWidth(const String& text);
int TextHeight(const String& text);

std::vector<CollisionObject> CollideImage(const ImagePtr& image, float x, float y, int frame,
                                          std::uint32_t testMask, std::uint32_t writeMask,
                                          CollisionObject object = nullptr);
std::vector<CollisionObject> CollideRect(float x, float y, float w, float h, std::uint32_t testMask,
                                         std::uint32_t writeMask, CollisionObject object = nullptr);
void ResetCollisions(std::uint32_t mask = 0xffffffffu);

// Window-system helpers (bottom-origin desktop coordinates; see their definition).
int ActiveWindow();
void DesktopSize(int& width, int& height);
void WindowOrigin(int window, int& x, int& y);
bool CursorPosition(int& x, int& y);

}  // namespace plat
