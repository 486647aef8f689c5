// The OpenGL back end of the display and the drawing layer: one SDL window with an
// OpenGL 2.1 compatibility context (what Mesa's llvmpipe offers under Xvfb), the
// fixed-function vertex stage, two small fragment programs (fixed-function texturing
// where the driver has none) and client-side vertex arrays.
//
// Batching: frames up to kAtlasMaxSide pixels go into shared atlas textures, and
// every page keeps a white block for untextured shapes, so sprites, rectangles,
// lines and text from different pictures go out in one draw call until the blend
// mode, the viewport or the page changes. Larger or mipmapped frames get their own
// texture. The pixels stay on the CPU side (Image); a frame is uploaded at its first
// draw after each display opening and again after it was locked.
#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "platform/graphics/flip_pacer.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/quad_split.h"

namespace plat {
namespace {

constexpr int kAtlasSize = 2048;
constexpr int kAtlasMaxSide = 512;
constexpr int kWhite = 4;  // white block at the page's top-left corner
constexpr ClipRect kNoClip{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};

bool SameClip(const ClipRect& a, const ClipRect& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}
constexpr std::size_t kMaxBatchVertices = 1 << 16;
// Quads of at least this many pixels of a picture that keeps its rows' cover (at
// least kSplitTexels, not opaque) are drawn in pieces.
constexpr float kSplitArea = 256 * 256;
// Textures take the unsized format with BGRA bytes: Mesa then keeps them in the BGRA
// layout of the data (for GL_RGBA8 it picks RGBA), and only BGRA textures reach its
// software renderer's fast paths for copied and blended pictures. The texels are the
// same 8-bit values either way.
constexpr GLint kTextureFormat = GL_RGBA;

// Two fragment programs take the place of fixed-function texturing; the vertex stage
// stays fixed-function, so positions, texture coordinates and colours reach them as
// before. "tint" is GL_MODULATE, the texel times the vertex colour, with the same
// pixels in every state. "copy" takes the texel as it is: the same pixels wherever a
// quad is drawn white, opaque and texel on pixel (scaled or between texels Mesa samples
// it in another way), and the cheapest program of all. Under llvmpipe a pixel costs
// about half the processor time through "tint", and a copied or blended picture through
// "copy" a fifth to an eighth, of what the fixed-function program costs.
constexpr const char* kTintProgram =
    "uniform sampler2D t; void main() { gl_FragColor = texture2D(t, gl_TexCoord[0].xy) * "
    "gl_Color; }";
constexpr const char* kCopyProgram =
    "uniform sampler2D t; void main() { gl_FragColor = texture2D(t, gl_TexCoord[0].xy); }";

struct Programs {
    GLuint copy = 0, tint = 0;
    PFNGLUSEPROGRAMPROC use = nullptr;  // null: fixed-function texturing only
};

// Both programs, or none where the driver cannot make them (fixed function then).
Programs MakePrograms() {
    auto get = [](auto& f, const char* name) {
        f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(SDL_GL_GetProcAddress(name));
        return f != nullptr;
    };
    PFNGLCREATESHADERPROC createShader;
    PFNGLSHADERSOURCEPROC shaderSource;
    PFNGLCOMPILESHADERPROC compileShader;
    PFNGLGETSHADERIVPROC getShaderiv;
    PFNGLDELETESHADERPROC deleteShader;
    PFNGLCREATEPROGRAMPROC createProgram;
    PFNGLATTACHSHADERPROC attachShader;
    PFNGLLINKPROGRAMPROC linkProgram;
    PFNGLGETPROGRAMIVPROC getProgramiv;
    PFNGLDELETEPROGRAMPROC deleteProgram;
    PFNGLUSEPROGRAMPROC use;
    if (!get(createShader, "glCreateShader") || !get(shaderSource, "glShaderSource") ||
        !get(compileShader, "glCompileShader") || !get(getShaderiv, "glGetShaderiv") ||
        !get(deleteShader, "glDeleteShader") || !get(createProgram, "glCreateProgram") ||
        !get(attachShader, "glAttachShader") || !get(linkProgram, "glLinkProgram") ||
        !get(getProgramiv, "glGetProgramiv") || !get(deleteProgram, "glDeleteProgram") ||
        !get(use, "glUseProgram")) {
        return {};
    }
    auto build = [&](const char* source) -> GLuint {
        const GLuint shader = createShader(GL_FRAGMENT_SHADER);
        if (shader == 0) return 0;
        shaderSource(shader, 1, &source, nullptr);
        compileShader(shader);
        GLint ok = 0;
        getShaderiv(shader, GL_COMPILE_STATUS, &ok);
        GLuint program = ok ? createProgram() : 0;
        if (program != 0) {
            attachShader(program, shader);
            linkProgram(program);
            getProgramiv(program, GL_LINK_STATUS, &ok);
            if (!ok) deleteProgram(program), program = 0;
        }
        deleteShader(shader);  // goes with its program
        return program;
    };
    Programs p;
    p.copy = build(kCopyProgram);
    p.tint = build(kTintProgram);
    if (p.copy == 0 || p.tint == 0) {
        if (p.copy) deleteProgram(p.copy);
        if (p.tint) deleteProgram(p.tint);
        // Clear what the failed attempt flagged, so that later checks see their own.
        for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
        }
        return {};
    }
    p.use = use;
    return p;
}

struct GLFrame;

struct Page {
    GLuint texture = 0;
    bool filtered = false;
    int shelfX = 0, shelfY = 0, shelfH = 0;
    std::vector<GLFrame*> frames;  // placed in it
    std::int64_t liveArea = 0;     // their pixels, padding included
    void Reset() {
        frames.clear();
        liveArea = 0;
        shelfX = kWhite, shelfY = 0, shelfH = kWhite;
    }
};

// Everything tied to one GL context. Frames hold it weakly: when the display closes
// it goes, and every frame knows to upload itself again after the next opening.
struct Context {
    std::vector<Page> pages;
    // Frames whose CPU copy was dropped: only their texture holds the pixels.
    std::unordered_set<GLFrame*> dropped;
    // Textures of pictures released while their quads may still wait in the batch:
    // deleted after the next flush.
    std::vector<GLuint> released;
    // Filtered textures currently sampled nearest (see Flush).
    std::unordered_map<GLuint, bool> nearest;
    ~Context() {
        for (Page& p : pages)
            if (p.texture) glDeleteTextures(1, &p.texture);
        if (!released.empty()) glDeleteTextures(GLsizei(released.size()), released.data());
    }
};

// Copies a w x h block at (x, y) of a texture's level 0 into a new pixmap, the
// texture binding left as it was.
PixmapPtr ReadTexture(GLuint texture, int texW, int texH, int x, int y, int w, int h) {
    PixmapPtr p = Pixmap::Create(w, h);
    if (!p) return nullptr;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    if (x == 0 && y == 0 && w == texW && h == texH) {
        glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, p->Pixels());
    } else {
        std::vector<std::uint32_t> all(std::size_t(texW) * std::size_t(texH));
        glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, all.data());
        for (int j = 0; j < h; ++j)
            std::memcpy(p->PixelPtr(0, j), &all[std::size_t(y + j) * texW + std::size_t(x)],
                        std::size_t(w) * 4);
    }
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    return p;
}

struct GLFrame : Image::GpuFrame {
    Image::Frame* owner = nullptr;  // the frame this is the prepared form of
    std::weak_ptr<Context> context;
    int page = -1;  // -1: own texture
    GLuint texture = 0;
    int x = 0, y = 0;  // texel origin of the frame in its texture
    int w = 0, h = 0;
    float invW = 1.0f, invH = 1.0f;  // 1 / texture size
    bool evicted = false;            // its page was cleared: upload again
    bool opaque = false;             // every pixel has full alpha
    std::vector<RowCover> rows;      // a large picture's rows, to draw it in pieces
    PixmapPtr ReadBack() override {
        auto c = context.lock();
        if (!c || evicted) return nullptr;
        c->dropped.erase(this);
        if (page < 0) return ReadTexture(texture, w, h, 0, 0, w, h);
        return ReadTexture(texture, kAtlasSize, kAtlasSize, x, y, w, h);
    }
    ~GLFrame() override {
        auto c = context.lock();
        if (!c) return;
        c->dropped.erase(this);
        if (evicted) return;
        if (page < 0) {
            c->released.push_back(texture);
            return;
        }
        Page& p = c->pages[std::size_t(page)];
        auto it = std::find(p.frames.begin(), p.frames.end(), this);
        if (it != p.frames.end()) *it = p.frames.back(), p.frames.pop_back();
        p.liveArea -= std::int64_t(w + 2) * (h + 2);
        if (p.frames.empty()) p.Reset();  // empty: start over
    }
};

struct Vertex {
    float x, y, u, v;
    std::uint8_t rgba[4];
};

// Without a display SDL falls back to a driver that shows nothing: the game would run
// unseen for ever. Such a driver is taken only when SDL_VIDEODRIVER names it (the
// tests do); otherwise opening the display fails as with no display at all.
bool VisibleDriverOrAsked() {
    const char* current = SDL_GetCurrentVideoDriver();
    if (current == nullptr) return false;
    const std::string name = current;
    if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
    // The variable may list several drivers, separated by commas.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const std::string list = asked != nullptr ? "," + std::string(asked) + "," : "";
    if (list.find("," + name + ",") != std::string::npos) return true;
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION,
                 "video: no display (SDL's \"%s\" driver shows nothing; set "
                 "SDL_VIDEODRIVER=%s to use it anyway)",
                 current, current);
    return false;
}

class GLGraphics final : public Graphics {
public:
    ~GLGraphics() override {
        CloseGraphics();
        if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void ShowMouse() override {
        if (window_) SDL_ShowCursor(SDL_ENABLE);
    }
    void HideMouse() override {
        if (window_) SDL_ShowCursor(SDL_DISABLE);
    }
    void MoveMouse(int x, int y) override {
        Graphics::MoveMouse(x, y);
        if (!window_) return;
        const float wx = float(x) * mapping_.scale + mapping_.offsetX;
        const float wy = float(y) * mapping_.scale + mapping_.offsetY;
        SDL_WarpMouseInWindow(window_, int(wx), int(wy));
    }

    // See Graphics::ActiveWindow for why the cursor is reported this way.
    bool CursorPosition(int& x, int& y) const override {
        if (!window_) return Graphics::CursorPosition(x, y);
        // Over our window SDL knows the pointer relative to it; elsewhere take the
        // desktop position less the window's (which a window manager may not have
        // told SDL exactly, hence the first choice).
        int px = 0, py = 0;
        if (SDL_GetMouseFocus() == window_) {
            SDL_GetMouseState(&px, &py);
        } else {
            int gx = 0, gy = 0, wx = 0, wy = 0;
            SDL_GetGlobalMouseState(&gx, &gy);
            SDL_GetWindowPosition(window_, &wx, &wy);
            px = gx - wx, py = gy - wy;
        }
        float lx = 0, ly = 0;
        WindowToLogical(float(px), float(py), lx, ly);
        x = int(std::floor(lx));
        y = kDesktopHeight - int(std::floor(ly));
        return true;
    }

    bool FrameShown() const override { return window_ && !hidden_; }

    bool MeasuresCover() const override { return true; }

    std::uint32_t NativeWindowId() const override { return window_ ? SDL_GetWindowID(window_) : 0; }

    void RealDesktopSize(int& width, int& height) const override {
        SDL_DisplayMode m;
        if (videoInit_ && SDL_GetDesktopDisplayMode(0, &m) == 0) {
            width = m.w, height = m.h;
        } else {
            Graphics::RealDesktopSize(width, height);
        }
    }

    void RefreshMapping() override {
        if (!window_) return;
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        if (ww == winW_ && wh == winH_ && dw == drawW_ && dh == drawH_) return;
        Flush();
        winW_ = ww, winH_ = wh, drawW_ = dw, drawH_ = dh;
        LogicalMapping m;
        if (ww > 0 && wh > 0) {
            m.scale = std::min(float(ww) / float(logicalW_), float(wh) / float(logicalH_));
            m.offsetX = (float(ww) - float(logicalW_) * m.scale) / 2.0f;
            m.offsetY = (float(wh) - float(logicalH_) * m.scale) / 2.0f;
        }
        SetLogicalMapping(m);
        const float k = std::min(float(dw) / float(logicalW_), float(dh) / float(logicalH_));
        boxW_ = std::max(1, int(std::lround(float(logicalW_) * k)));
        boxH_ = std::max(1, int(std::lround(float(logicalH_) * k)));
        boxX_ = (dw - boxW_) / 2;
        boxY_ = (dh - boxH_) / 2;  // from the bottom
        glViewport(boxX_, boxY_, boxW_, boxH_);
        scissorDirty_ = true;
    }

    void SetDrawInPieces(bool on) override {
        Flush();
        splitting_ = on;
    }

    void SetFragmentPrograms(bool on) override {
        Flush();
        programsOn_ = on;
    }

    void PrepareFrames(const ImagePtr& image) override {
        if (!context_ || !image) return;
        for (int i = 0; i < image->Frames(); ++i) Prepared(*image->FrameAt(i), image->Flags());
    }

protected:
    bool DeviceOpen(int width, int height, bool fullScreen, int hertz) override {
        if (!videoInit_) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "video: %s", SDL_GetError());
                return false;
            }
            if (!VisibleDriverOrAsked()) {
                SDL_QuitSubSystem(SDL_INIT_VIDEO);
                return false;
            }
            videoInit_ = true;
        }
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Full screen is made at the desktop's corner and size from the start, so
        // that it covers the desktop even where no window manager resizes it.
        int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = width, h = height;
        SDL_Rect bounds;
        if (fullScreen && SDL_GetDisplayBounds(0, &bounds) == 0) {
            x = bounds.x, y = bounds.y, w = bounds.w, h = bounds.h;
        }
        window_ = SDL_CreateWindow("Bramblewick Deza", x, y, w, h, flags);
        if (!window_) {
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "window: %s", SDL_GetError());
            return false;
        }
        glContext_ = SDL_GL_CreateContext(window_);
        if (!glContext_) {
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "OpenGL: %s", SDL_GetError());
            SDL_DestroyWindow(window_);
            window_ = nullptr;
            return false;
        }
        SDL_GL_MakeCurrent(window_, glContext_);
        context_ = std::make_shared<Context>();
        programs_ = MakePrograms();
        appliedProgram_ = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture_);
        swapInterval_ = -2;
        // The display's own refresh rate where it reports one, else the rate asked for,
        // else 60 Hz: the rate a flip that waits for the vertical blank would keep.
        int refresh = hertz > 0 ? hertz : 60;
        SDL_DisplayMode mode;
        if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) {
            refresh = mode.refresh_rate;
        }
        pacer_.Reset(refresh);
        hidden_ = false;

        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_LIGHTING);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0.0, double(width), double(height), 0.0, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        appliedBlend_ = -1;
        boundTexture_ = 0;
        batchTexture_ = 0;
        winW_ = winH_ = drawW_ = drawH_ = -1;
        // The display is open for the mapping code below.
        logicalW_ = width, logicalH_ = height;
        // One black frame: the swap also makes the GL driver take the window's final
        // size for its buffers.
        glClearColor(0, 0, 0, 1);
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window_);
        SDL_PumpEvents();
        RefreshMapping();
        glClear(GL_COLOR_BUFFER_BIT);
        scissorDirty_ = true;
        minimised_ = false;
        SDL_AddEventWatch(WatchWindow, this);
        return true;
    }

    void DeviceClose(bool keepPictures) override {
        SDL_DelEventWatch(WatchWindow, this);
        verts_.clear();
        indices_.clear();
        // The pixels only the video memory holds go back to the CPU side, to be
        // uploaded again after the next opening.
        if (context_ && keepPictures) RestoreDropped(nullptr);
        context_.reset();  // deletes the pages while the context is still current
        if (glContext_) SDL_GL_DeleteContext(glContext_);
        if (window_) SDL_DestroyWindow(window_);
        glContext_ = nullptr;
        window_ = nullptr;
        programs_ = {};  // went with the context
        SetLogicalMapping(LogicalMapping{});
    }

    void DeviceFlip(int sync) override {
        Flush();
        // A minimised or hidden window shows nothing: the next frame's drawing is
        // dropped and the flip only keeps the loop at the refresh rate.
        hidden_ = minimised_ ||
                  (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
        if (hidden_) {
            pacer_.SkippedSwap();
            return;
        }
        const int interval = sync > 0 ? 1 : 0;
        if (interval != swapInterval_) {
            SDL_GL_SetSwapInterval(interval);
            swapInterval_ = interval;
        }
        pacer_.BeforeSwap(sync > 0   ? FlipPacer::Mode::VSync
                          : sync < 0 ? FlipPacer::Mode::Paced
                                     : FlipPacer::Mode::Immediate);
        SDL_GL_SwapWindow(window_);
        pacer_.AfterSwap();
        RefreshMapping();
    }

    // The window's visibility as its events tell it. SDL keeps the window's flags in
    // step with the events it sends; the event alone also stands for a minimise that
    // comes from elsewhere (a test, where no window manager minimises anything).
    static int SDLCALL WatchWindow(void* self, SDL_Event* event) {
        auto* g = static_cast<GLGraphics*>(self);
        if (event->type != SDL_WINDOWEVENT || !g->window_ ||
            event->window.windowID != SDL_GetWindowID(g->window_)) {
            return 0;
        }
        switch (event->window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                g->minimised_ = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                g->minimised_ = false;
                break;
            default:
                break;
        }
        return 0;
    }

    void DeviceCls() override {
        Flush();
        if (hidden_) return;
        glDisable(GL_SCISSOR_TEST);
        if (boxX_ > 0 || boxY_ > 0) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glEnable(GL_SCISSOR_TEST);
            glScissor(boxX_, boxY_, boxW_, boxH_);
        }
        glClearColor(float(clsR_) / 255.0f, float(clsG_) / 255.0f, float(clsB_) / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        scissorDirty_ = true;
    }

    void DeviceStateChanged() override { Flush(); }

    void DeviceQuad(Image::Frame* frame, int imageFlags, const Quad& q, const float* u,
                    const float* v) override {
        float tu[4], tv[4];
        GLuint texture;
        bool filtered = false, exact = true, opaque = true;
        const GLFrame* g = nullptr;
        if (frame) {
            g = Prepared(*frame, imageFlags);
            if (!g) return;
            texture = g->texture;
            opaque = g->opaque;
            for (int i = 0; i < 4; ++i) {
                tu[i] = (float(g->x) + u[i]) * g->invW;
                tv[i] = (float(g->y) + v[i]) * g->invH;
            }
            filtered = (imageFlags & (FILTEREDIMAGE | MIPMAPPEDIMAGE)) == FILTEREDIMAGE;
            // Texel on pixel on the window, not only on the logical screen.
            exact = boxW_ == logicalW_ && boxH_ == logicalH_ && OneToOne(q, u, v);
        } else {
            float wu, wv;
            texture = WhiteTexel(wu, wv);
            if (!texture) return;
            std::fill(tu, tu + 4, wu);
            std::fill(tv, tv + 4, wv);
        }
        if (g && DrawnInPieces(*g, imageFlags, q, u, v, tu, tv, filtered, exact)) return;
        PushQuad(Begin(texture, 4, opaque, nullptr), q, tu, tv, filtered, exact, g != nullptr);
    }

    // Exact: a picture's quad drawn texel on pixel (see DeviceQuad).
    void PushQuad(std::uint32_t base, const Quad& q, const float* tu, const float* tv,
                  bool filtered, bool exact, bool picture) {
        batchFiltered_ = batchFiltered_ || filtered;
        batchExact_ = batchExact_ && (exact || !filtered);
        batchCopies_ = batchCopies_ && picture && exact && colour_[0] == 255 && colour_[1] == 255 &&
                       colour_[2] == 255 && colour_[3] == 255;
        for (int i = 0; i < 4; ++i) Push(q.x[i], q.y[i], tu[i], tv[i]);
        const std::uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        indices_.insert(indices_.end(), idx, idx + 6);
    }

    // A large picture that is not opaque, drawn straight, unscaled on the window and
    // blended so that transparent texels leave the screen as it is, goes in pieces
    // (quad_split.h): the same quad under a scissor each, its transparent parts left
    // out and its opaque parts copied. False when it is to be drawn whole.
    bool DrawnInPieces(const GLFrame& g, int imageFlags, const Quad& q, const float* u,
                       const float* v, const float* tu, const float* tv, bool filtered,
                       bool exact) {
        if (!splitting_ || g.rows.empty() || (imageFlags & MIPMAPPEDIMAGE) != 0) return false;
        if (blend_ != ALPHABLEND && blend_ != MASKBLEND && blend_ != LIGHTBLEND) return false;
        if (boxW_ != logicalW_ || boxH_ != logicalH_) return false;
        const bool straight = q.y[0] == q.y[1] && q.y[2] == q.y[3] && q.x[0] == q.x[3] &&
                              q.x[1] == q.x[2] && u[0] == u[3] && u[1] == u[2] && v[0] == v[1] &&
                              v[2] == v[3];
        if (!straight || !((q.x[1] - q.x[0]) * (q.y[3] - q.y[0]) >= kSplitArea)) return false;
        const bool fullAlpha = alpha_ * 255.0f + 0.5f >= 255.0f;
        const ClipRect clip{std::max(0, viewX_), std::max(0, viewY_),
                            std::min(logicalW_, viewX_ + viewW_),
                            std::min(logicalH_, viewY_ + viewH_)};
        const QuadSpan span{q.x[0], q.y[0], q.x[1], q.y[3], u[0], v[0], u[1], v[3]};
        if (!SplitQuad(g.rows, g.w, span, fullAlpha && blend_ != LIGHTBLEND, clip, pieces_)) {
            return false;
        }
        for (const QuadPiece& piece : pieces_)
            PushQuad(Begin(g.texture, 4, piece.solid, &piece), q, tu, tv, filtered, exact, true);
        return true;
    }

    void DevicePolygon(const float* x, const float* y, int count) override {
        if (count < 3) return;
        float wu, wv;
        const GLuint texture = WhiteTexel(wu, wv);
        if (!texture) return;
        const std::uint32_t base = Begin(texture, std::size_t(count), true, nullptr);
        batchCopies_ = false;
        for (int i = 0; i < count; ++i) Push(x[i], y[i], wu, wv);
        for (int i = 1; i + 1 < count; ++i) {
            indices_.push_back(base);
            indices_.push_back(base + std::uint32_t(i));
            indices_.push_back(base + std::uint32_t(i) + 1);
        }
    }

    bool DeviceGrab(int x, int y, Pixmap& into) override {
        Flush();
        const int w = into.Width(), h = into.Height();
        if (boxW_ == logicalW_ && boxH_ == logicalH_ && into.Format() == PF_BGRA8888 && x >= 0 &&
            y >= 0 && x + w <= logicalW_ && y + h <= logicalH_) {
            // Unscaled and all on the screen: each pixel is the drawable's own, so only
            // the rectangle is read, its rows turned over and made opaque.
            std::vector<std::uint32_t> rows(std::size_t(w) * std::size_t(h));
            glPixelStorei(GL_PACK_ROW_LENGTH, 0);
            glReadPixels(boxX_ + x, boxY_ + boxH_ - y - h, w, h, GL_BGRA, GL_UNSIGNED_BYTE,
                         rows.data());
            for (std::uint32_t& c : rows) c |= 0xff000000u;
            for (int j = 0; j < h; ++j)
                std::memcpy(into.PixelPtr(0, j), &rows[std::size_t(h - 1 - j) * std::size_t(w)],
                            std::size_t(w) * 4);
            return true;
        }
        // Read the whole logical screen as it lies in the drawable, then pick each
        // logical pixel's centre (exact at scale 1).
        std::vector<std::uint32_t> buf(std::size_t(boxW_) * std::size_t(boxH_));
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        glReadPixels(boxX_, boxY_, boxW_, boxH_, GL_BGRA, GL_UNSIGNED_BYTE, buf.data());
        const float kx = float(boxW_) / float(logicalW_), ky = float(boxH_) / float(logicalH_);
        for (int j = 0; j < into.Height(); ++j) {
            const int ly = y + j;
            for (int i = 0; i < into.Width(); ++i) {
                const int lx = x + i;
                std::uint32_t c = 0xff000000u;
                if (lx >= 0 && ly >= 0 && lx < logicalW_ && ly < logicalH_) {
                    const int dx = std::min(boxW_ - 1, int((float(lx) + 0.5f) * kx));
                    const int dy = std::min(boxH_ - 1, int((float(ly) + 0.5f) * ky));
                    c = buf[std::size_t(boxH_ - 1 - dy) * std::size_t(boxW_) + std::size_t(dx)] |
                        0xff000000u;
                }
                into.WritePixel(i, j, c);
            }
        }
        return true;
    }

private:
    // ---- Textures --------------------------------------------------------------
    static void SetFilter(bool filtered, bool mipmapped) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        mipmapped  ? GL_LINEAR_MIPMAP_LINEAR
                        : filtered ? GL_LINEAR
                                   : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    void Bind(GLuint texture) {
        if (texture != boundTexture_) {
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture_ = texture;
        }
    }

    int NewPage(bool filtered) {
        Page p;
        p.filtered = filtered;
        glGenTextures(1, &p.texture);
        Bind(p.texture);
        SetFilter(filtered, false);
        glTexImage2D(GL_TEXTURE_2D, 0, kTextureFormat, kAtlasSize, kAtlasSize, 0, GL_BGRA,
                     GL_UNSIGNED_BYTE, nullptr);
        const std::vector<std::uint32_t> white(kWhite * kWhite, 0xffffffffu);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhite, kWhite, GL_BGRA, GL_UNSIGNED_BYTE,
                        white.data());
        p.Reset();
        context_->pages.push_back(p);
        return int(context_->pages.size()) - 1;
    }

    // Finds room for a w x h block (padding included) on a page of that filtering.
    bool Place(bool filtered, int w, int h, int& page, int& x, int& y) {
        auto fits = [&](Page& p) {
            if (p.shelfX + w > kAtlasSize) {
                p.shelfY += p.shelfH;
                p.shelfX = 0;
                p.shelfH = 0;
            }
            if (p.shelfY + h > kAtlasSize) return false;
            x = p.shelfX, y = p.shelfY;
            p.shelfX += w;
            p.shelfH = std::max(p.shelfH, h);
            return true;
        };
        auto& pages = context_->pages;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (pages[i].filtered == filtered && fits(pages[i])) {
                page = int(i);
                return true;
            }
        }
        // Full pages that have lost most of their frames are cleared rather than
        // adding a page: their remaining frames upload again at their next draw
        // (the pixels are on the CPU side), so screens that come and go do not make
        // the atlas grow without end.
        int sparse = -1;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (pages[i].filtered != filtered) continue;
            if (sparse < 0 || pages[i].liveArea < pages[std::size_t(sparse)].liveArea)
                sparse = int(i);
        }
        if (sparse >= 0 &&
            pages[std::size_t(sparse)].liveArea * 2 < std::int64_t(kAtlasSize) * kAtlasSize) {
            RestoreDropped(&pages[std::size_t(sparse)]);
            for (GLFrame* f : pages[std::size_t(sparse)].frames) f->evicted = true;
            pages[std::size_t(sparse)].Reset();
            page = sparse;
        } else {
            page = NewPage(filtered);
        }
        return fits(pages[std::size_t(page)]);
    }

    // Reads the dropped frames of one page (or of everything, with null) back into
    // their CPU copies, each atlas page read once.
    void RestoreDropped(const Page* only) {
        Flush();
        std::unordered_map<GLuint, std::vector<GLFrame*>> byTexture;
        for (GLFrame* f : context_->dropped) {
            if (only && (f->page < 0 || &context_->pages[std::size_t(f->page)] != only)) continue;
            byTexture[f->texture].push_back(f);
        }
        for (auto& [texture, frames] : byTexture) {
            std::vector<std::uint32_t> all;
            const bool atlas = frames.front()->page >= 0;
            if (atlas) {
                all.resize(std::size_t(kAtlasSize) * kAtlasSize);
                Bind(texture);
                glPixelStorei(GL_PACK_ROW_LENGTH, 0);
                glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, all.data());
            }
            for (GLFrame* f : frames) {
                context_->dropped.erase(f);
                PixmapPtr p;
                if (atlas) {
                    p = Pixmap::Create(f->w, f->h);
                    for (int j = 0; p && j < f->h; ++j)
                        std::memcpy(p->PixelPtr(0, j),
                                    &all[std::size_t(f->y + j) * kAtlasSize + std::size_t(f->x)],
                                    std::size_t(f->w) * 4);
                } else {
                    p = ReadTexture(texture, f->w, f->h, 0, 0, f->w, f->h);
                }
                Image::Frame& owner = *f->owner;
                owner.pixmap = p;
                owner.uploadedPixmap = p.get();
                owner.uploadedGeneration = p ? p->Generation() : 0;
            }
        }
    }

    // The frame's GL form, uploading it first when needed.
    const GLFrame* Prepared(Image::Frame& frame, int flags) {
        auto* g = static_cast<GLFrame*>(frame.gpu.get());
        const bool alive = g && !g->evicted && !g->context.expired();
        if (!frame.pixmap) return alive ? g : nullptr;  // only the texture holds it
        const Pixmap& pm = *frame.pixmap;
        if (alive && frame.uploadedPixmap == &pm && frame.uploadedGeneration == pm.Generation()) {
            return g;
        }
        Flush();  // queued draws may use the old pixels
        const int w = pm.Width(), h = pm.Height();
        if (!alive || g->w != w || g->h != h) {
            frame.gpu.reset();
            auto made = std::make_unique<GLFrame>();
            made->owner = &frame;
            made->context = context_;
            made->w = w, made->h = h;
            const bool filtered = (flags & FILTEREDIMAGE) != 0;
            const bool mip = (flags & MIPMAPPEDIMAGE) != 0;
            if (!mip && w + 2 <= kAtlasMaxSide && h + 2 <= kAtlasMaxSide) {
                int page, x, y;
                if (!Place(filtered, w + 2, h + 2, page, x, y)) return nullptr;
                made->page = page;
                context_->pages[std::size_t(page)].frames.push_back(made.get());
                context_->pages[std::size_t(page)].liveArea += std::int64_t(w + 2) * (h + 2);
                made->texture = context_->pages[std::size_t(page)].texture;
                made->x = x + 1, made->y = y + 1;
                made->invW = made->invH = 1.0f / float(kAtlasSize);
            } else {
                if (w > maxTexture_ || h > maxTexture_) return nullptr;
                glGenTextures(1, &made->texture);
                Bind(made->texture);
                SetFilter(filtered, mip);
                made->invW = 1.0f / float(w), made->invH = 1.0f / float(h);
            }
            g = made.get();
            frame.gpu = std::move(made);
        }
        Bind(g->texture);
        if (g->page >= 0) {
            // A one-pixel border repeating the edge keeps filtering inside the frame.
            UploadPadded(pm, g->x, g->y);
        } else {
            glPixelStorei(GL_UNPACK_ROW_LENGTH, pm.Pitch() / 4);
            glTexImage2D(GL_TEXTURE_2D, 0, kTextureFormat, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                         pm.Pixels());
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            if (flags & MIPMAPPEDIMAGE) UploadMipmaps(pm);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        }
        // Measured where the picture was decoded ahead, or here.
        std::shared_ptr<const PixelCover> cover = frame.pixmap->TakeCover();
        if (!cover) cover = std::make_shared<PixelCover>(MeasureCover(pm));
        g->opaque = cover->opaque;
        g->rows = cover->rows;
        frame.uploadedPixmap = &pm;
        frame.uploadedGeneration = pm.Generation();
        PixmapPtr uploaded = frame.pixmap;
        frame.UploadedMayDrop();
        if (!frame.pixmap) {
            context_->dropped.insert(g);
            ReleaseLater(std::move(uploaded));
        }
        return g;
    }

    // Puts the pixels at (x, y) of the bound page with a one-texel border around them
    // that repeats their edge, which keeps filtering inside the frame. The pixels go
    // straight from the pixmap; only the border is put together here.
    static void UploadPadded(const Pixmap& pm, int x, int y) {
        const int w = pm.Width(), h = pm.Height();
        glPixelStorei(GL_UNPACK_ROW_LENGTH, pm.Pitch() / 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_BGRA, GL_UNSIGNED_BYTE, pm.Pixels());
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        std::vector<std::uint32_t> edge(std::size_t(std::max(w + 2, h)));
        auto pixel = [&](int px, int py) {
            std::uint32_t v;
            std::memcpy(&v, pm.PixelPtr(px, py), 4);
            return v;
        };
        for (const int row : {0, h - 1}) {
            edge[0] = pixel(0, row);
            std::memcpy(&edge[1], pm.PixelPtr(0, row), std::size_t(w) * 4);
            edge[std::size_t(w) + 1] = pixel(w - 1, row);
            glTexSubImage2D(GL_TEXTURE_2D, 0, x - 1, row == 0 ? y - 1 : y + h, w + 2, 1, GL_BGRA,
                            GL_UNSIGNED_BYTE, edge.data());
        }
        for (const int column : {0, w - 1}) {
            for (int j = 0; j < h; ++j) edge[std::size_t(j)] = pixel(column, j);
            glTexSubImage2D(GL_TEXTURE_2D, 0, column == 0 ? x - 1 : x + w, y, 1, h, GL_BGRA,
                            GL_UNSIGNED_BYTE, edge.data());
        }
    }

    // True when the quad puts each texel exactly on one whole pixel (no scale, no
    // turn, whole-pixel position): filtering then gives the texel itself.
    static bool OneToOne(const Quad& q, const float* u, const float* v) {
        auto whole = [](float f) { return f == std::floor(f); };
        return whole(q.x[0]) && whole(q.y[0]) && whole(u[0]) && whole(v[0]) && q.y[1] == q.y[0] &&
               q.x[3] == q.x[0] && q.x[2] == q.x[1] && q.y[2] == q.y[3] &&
               q.x[1] - q.x[0] == u[1] - u[0] && q.y[3] - q.y[0] == v[3] - v[0];
    }

    // The smaller levels, each the 2 x 2 average of the one above.
    static void UploadMipmaps(const Pixmap& pm) {
        int w = pm.Width(), h = pm.Height();
        std::vector<std::uint32_t> level(std::size_t(w) * std::size_t(h));
        for (int y = 0; y < h; ++y)
            std::memcpy(&level[std::size_t(y) * w], pm.PixelPtr(0, y), std::size_t(w) * 4);
        for (int n = 1; w > 1 || h > 1; ++n) {
            const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
            std::vector<std::uint32_t> next(std::size_t(nw) * std::size_t(nh));
            for (int y = 0; y < nh; ++y)
                for (int x = 0; x < nw; ++x) {
                    const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                    const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
                    const std::uint32_t c[4] = {
                        level[std::size_t(y0) * w + x0], level[std::size_t(y0) * w + x1],
                        level[std::size_t(y1) * w + x0], level[std::size_t(y1) * w + x1]};
                    std::uint32_t out = 0;
                    for (int shift = 0; shift < 32; shift += 8) {
                        std::uint32_t sum = 2;
                        for (std::uint32_t v : c) sum += (v >> shift) & 255;
                        out |= (sum / 4) << shift;
                    }
                    next[std::size_t(y) * nw + x] = out;
                }
            glTexImage2D(GL_TEXTURE_2D, n, kTextureFormat, nw, nh, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                         next.data());
            level.swap(next);
            w = nw, h = nh;
        }
    }

    // The white block of the page in use, so plain shapes join the running batch.
    GLuint WhiteTexel(float& u, float& v) {
        u = v = float(kWhite) / 2.0f / float(kAtlasSize);
        for (const Page& p : context_->pages)
            if (p.texture == batchTexture_) return batchTexture_;
        if (context_->pages.empty()) NewPage(false);
        return context_->pages.front().texture;
    }

    // ---- Batching ----------------------------------------------------------------
    // Starts or continues the batch. An opaque picture drawn at full alpha looks the
    // same blended, alpha-tested or copied: it is copied, which spares a software
    // renderer reading and mixing every pixel below it.
    // A piece given draws under its scissor.
    std::uint32_t Begin(GLuint texture, std::size_t count, bool opaque, const QuadPiece* piece) {
        float a = alpha_ * 255.0f + 0.5f;
        colour_[0] = std::uint8_t(red_), colour_[1] = std::uint8_t(green_);
        colour_[2] = std::uint8_t(blue_), colour_[3] = std::uint8_t(a > 255.0f ? 255.0f : a);
        int blend = blend_;
        if (opaque && colour_[3] == 255 && (blend == ALPHABLEND || blend == MASKBLEND)) {
            blend = SOLIDBLEND;
        }
        const ClipRect clip =
            piece ? ClipRect{piece->x, piece->y, piece->x + piece->w, piece->y + piece->h}
                  : kNoClip;
        if (texture != batchTexture_ || blend != batchBlend_ || !SameClip(clip, batchClip_) ||
            verts_.size() + count > kMaxBatchVertices) {
            Flush();
            batchTexture_ = texture;
            batchBlend_ = blend;
            batchClip_ = clip;
        }
        return std::uint32_t(verts_.size());
    }

    void Push(float x, float y, float u, float v) {
        verts_.push_back({x, y, u, v, {colour_[0], colour_[1], colour_[2], colour_[3]}});
    }

    void ApplyState() {
        if (appliedBlend_ != batchBlend_) {
            appliedBlend_ = batchBlend_;
            glDisable(GL_ALPHA_TEST);
            switch (batchBlend_) {
                case MASKBLEND:
                    glDisable(GL_BLEND);
                    glEnable(GL_ALPHA_TEST);
                    glAlphaFunc(GL_GEQUAL, 0.5f);
                    break;
                case SOLIDBLEND:
                    glDisable(GL_BLEND);
                    break;
                case ALPHABLEND:
                    glEnable(GL_BLEND);
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                    break;
                case LIGHTBLEND:
                    glEnable(GL_BLEND);
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                    break;
                case SHADEBLEND:
                    glEnable(GL_BLEND);
                    glBlendFunc(GL_DST_COLOR, GL_ZERO);
                    break;
            }
        }
        // The viewport, and the batch's piece within it.
        int x0 = std::max(0, viewX_), y0 = std::max(0, viewY_);
        int x1 = std::min(logicalW_, viewX_ + viewW_);
        int y1 = std::min(logicalH_, viewY_ + viewH_);
        x0 = std::max(x0, batchClip_.x0), y0 = std::max(y0, batchClip_.y0);
        x1 = std::max(x0, std::min(x1, batchClip_.x1)),
        y1 = std::max(y0, std::min(y1, batchClip_.y1));
        if (scissorDirty_ || !SameClip({x0, y0, x1, y1}, scissor_)) {
            scissorDirty_ = false;
            scissor_ = {x0, y0, x1, y1};
            const float kx = float(boxW_) / float(logicalW_), ky = float(boxH_) / float(logicalH_);
            const int sx = boxX_ + int(std::lround(float(x0) * kx));
            const int sx1 = boxX_ + int(std::lround(float(x1) * kx));
            const int sy = boxY_ + int(std::lround(float(logicalH_ - y1) * ky));
            const int sy1 = boxY_ + int(std::lround(float(logicalH_ - y0) * ky));
            glEnable(GL_SCISSOR_TEST);
            glScissor(sx, sy, std::max(0, sx1 - sx), std::max(0, sy1 - sy));
        }
    }

    void Flush() {
        if (!context_) return;  // no display
        if (hidden_) {
            verts_.clear();
            indices_.clear();
        }
        if (!verts_.empty()) {
            ApplyState();
            Bind(batchTexture_);
            if (batchFiltered_) {
                // A batch whose filtered pictures all land texel-on-pixel is sampled
                // nearest: the same pixels, at a fraction of a software renderer's cost.
                bool& nearest = context_->nearest[batchTexture_];
                if (nearest != batchExact_) {
                    nearest = batchExact_;
                    const GLint f = nearest ? GL_NEAREST : GL_LINEAR;
                    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
                    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
                }
            }
            if (programs_.use) {
                // Copied texels where the whole batch allows it, else tinted ones.
                const GLuint program = !programsOn_   ? 0
                                       : batchCopies_ ? programs_.copy
                                                      : programs_.tint;
                if (program != appliedProgram_) {
                    programs_.use(program);
                    appliedProgram_ = program;
                }
            }
            const Vertex* v = verts_.data();
            glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &v->x);
            glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &v->u);
            glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), v->rgba);
            glDrawElements(GL_TRIANGLES, GLsizei(indices_.size()), GL_UNSIGNED_INT,
                           indices_.data());
            verts_.clear();
            indices_.clear();
        }
        batchFiltered_ = false;
        batchExact_ = true;
        batchCopies_ = true;
        auto& released = context_->released;
        if (!released.empty()) {
            glDeleteTextures(GLsizei(released.size()), released.data());
            for (GLuint t : released) {
                context_->nearest.erase(t);
                if (t == boundTexture_) boundTexture_ = 0;
                if (t == batchTexture_) batchTexture_ = 0;
            }
            released.clear();
        }
    }

    bool videoInit_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext glContext_ = nullptr;
    std::shared_ptr<Context> context_;
    GLint maxTexture_ = 2048;
    int swapInterval_ = -2;
    FlipPacer pacer_;
    bool hidden_ = false;                 // the window was minimised or hidden at the last flip
    std::atomic<bool> minimised_{false};  // its last visibility event hid it

    int winW_ = -1, winH_ = -1, drawW_ = -1, drawH_ = -1;
    int boxX_ = 0, boxY_ = 0, boxW_ = 1, boxH_ = 1;  // the logical screen in the drawable

    std::vector<Vertex> verts_;
    std::vector<std::uint32_t> indices_;
    GLuint batchTexture_ = 0;
    GLuint boundTexture_ = 0;
    int appliedBlend_ = -1;
    int batchBlend_ = SOLIDBLEND;  // the blend the batch is drawn with
    bool batchFiltered_ = false;   // the batch holds filtered pictures
    bool batchExact_ = true;       // ... all drawn texel-on-pixel
    bool batchCopies_ = true;      // its texels show as they are (the "copy" program)
    Programs programs_;
    GLuint appliedProgram_ = 0;
    bool programsOn_ = true;
    bool scissorDirty_ = true;
    ClipRect scissor_{0, 0, 0, 0};  // the logical rectangle the scissor holds
    ClipRect batchClip_ = kNoClip;  // the batch's piece
    std::vector<QuadPiece> pieces_;
    bool splitting_ = true;
    std::uint8_t colour_[4] = {255, 255, 255, 255};
};

}  // namespace

std::unique_ptr<Graphics> CreateOpenGLGraphics() {
    return std::make_unique<GLGraphics>();
}

}  // namespace plat
