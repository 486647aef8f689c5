// A busy frame: 2,000 alpha-blended 64 x 64 sprites from 20 pictures plus 200 lines
// of image-font text at 1024 x 768, on Mesa's software GL under a private Xvfb;
// beside it SDL's own 2-D renderer (its "opengl" back end) drawing the same sprites.
//   bwd_draw_bench [--benchmark_min_time=2]
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/services.h"
#include "tests/platform_gl/xvfb.h"

namespace {

// Together the sprites cover 2000 * 64 * 64 = 8,192,000 pixels, about ten times the 1024 x 768
// screen, so blending overlapping pixels is a large part of each frame.
constexpr int kSprites = 2000;
constexpr int kPictures = 20;
constexpr int kSize = 64;
constexpr int kTextLines = 200;

// Soft-edged discs in 20 hues: ARGB pixels of one picture.
std::vector<std::uint32_t> Disc(int hue) {
    std::vector<std::uint32_t> px(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // 31.5 is the middle of pixel indices 0 to 63, which keeps the disc symmetrical.
            const float dx = float(x) - 31.5f, dy = float(y) - 31.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Opaque up to radius 24, then a linear fade to nothing at 31: d = 27.5 gives 3.5 / 7
            // = 0.5, stored as alpha 127.
            const float a = d > 31.0f ? 0.0f : d > 24.0f ? (31.0f - d) / 7.0f : 1.0f;
            // `hue` must stay at 21 or below: 22 * 12 = 264 would overflow red's byte and make
            // green negative. The pictures use 0 to 19, so red ends at 228.
            const std::uint32_t r = std::uint32_t(hue * 12), g = std::uint32_t(255 - hue * 12);
            px[std::size_t(y * kSize + x)] =
                (std::uint32_t(a * 255.0f) << 24) | (r << 16) | (g << 8) | std::uint32_t(x * 4);
        }
    return px;
}

struct Placement {
    float x, y;
    int picture;
};
std::vector<Placement> Placements() {
    std::vector<Placement> out;
    std::uint32_t seed = 12345;
    // The generator relies on unsigned wrap-around and returns the middle 16 bits of the new
    // state. With its fixed seed, every call of Placements gives the same list, so both renderers
    // draw the same scene.
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    for (int i = 0; i < kSprites; ++i) {
        // The remainders, below 960 and 704, keep every sprite wholly on the screen, so none is
        // clipped.
        const float x = float(next() % (1024 - kSize)), y = float(next() % (768 - kSize));
        // Neighbours in the list always use different pictures, so a renderer cannot merge
        // consecutive draws by texture without changing the depth order.
        out.push_back({x, y, i % kPictures});  // depth order, pictures interleaved
    }
    return out;
}

class OurLayer {
public:
    OurLayer() {
        // The real graphics replace the null back end's, so this must follow InstallPlatform and
        // precede OpenGraphics.
        plat::InstallPlatform(plat::Backend::Null);
        plat::Platform().graphics = plat::CreateGraphics(plat::Backend::Real);
        ok_ = plat::OpenGraphics(1024, 768, 0, 60);
        for (int i = 0; i < kPictures; ++i) {
            plat::ImagePtr img = plat::CreateImage(kSize, kSize, 1, plat::FILTEREDIMAGE);
            plat::PixmapPtr p = plat::LockImage(img);
            const auto px = Disc(i);
            // Copies 16,384 bytes in one block, which takes the locked pixmap to be 32-bit with no
            // padding between rows.
            std::memcpy(p->Pixels(), px.data(), px.size() * 4);
            plat::UnlockImage(img);
            pictures_.push_back(img);
        }
        placements_ = Placements();
    }
    ~OurLayer() { plat::ShutdownPlatform(); }
    bool ok() const { return ok_; }
    void Frame(bool text) {
        plat::SetClsColor(30, 60, 30);
        plat::Cls();
        plat::SetBlend(plat::ALPHABLEND);
        // The text pass leaves its yellowish colour set, so white is set again before the next
        // frame's sprites.
        plat::SetColor(255, 255, 255);
        for (const Placement& s : placements_)
            plat::DrawImage(pictures_[std::size_t(s.picture)], s.x, s.y);
        if (text) {
            static const String line = plat::S("Bramblewick Deza: 12 eggs, 3 pies and 250 coins");
            plat::SetColor(255, 255, 200);
            // Two columns of 100 rows, 7 pixels apart: the last line, i = 199, lands at (500,
            // 693).
            for (int i = 0; i < kTextLines; ++i)
                plat::DrawText(line, float((i % 2) * 500), float((i / 2) * 7));
        }
        plat::Flip(0);
    }

private:
    bool ok_ = false;
    std::vector<plat::ImagePtr> pictures_;
    std::vector<Placement> placements_;
};

void BM_OurLayer_Sprites(benchmark::State& state) {
    OurLayer layer;
    if (!layer.ok()) return state.SkipWithError("display did not open");
    // One untimed frame, so that work done only on first use stays out of the measurement.
    layer.Frame(false);
    for (auto _ : state) layer.Frame(false);
}

void BM_OurLayer_BusyFrame(benchmark::State& state) {
    OurLayer layer;
    if (!layer.ok()) return state.SkipWithError("display did not open");
    layer.Frame(true);
    for (auto _ : state) layer.Frame(true);
}

void BM_SdlRenderer_Sprites(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return state.SkipWithError(SDL_GetError());
    SDL_Window* window = SDL_CreateWindow("SDL_Renderer", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 1024, 768, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    // A null window leaves the renderer null too, so one check catches both failures.
    if (!renderer) return state.SkipWithError(SDL_GetError());
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    // The hint is only a preference; the label shows which driver SDL really chose.
    state.SetLabel(info.name);
    std::vector<SDL_Texture*> textures;
    for (int i = 0; i < kPictures; ++i) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, kSize, kSize);
        const auto px = Disc(i);
        // The pitch is in bytes: 64 pixels of 4 bytes make 256 a row.
        SDL_UpdateTexture(t, nullptr, px.data(), kSize * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures.push_back(t);
    }
    const auto placements = Placements();
    auto frame = [&] {
        SDL_SetRenderDrawColor(renderer, 30, 60, 30, 255);
        SDL_RenderClear(renderer);
        for (const Placement& s : placements) {
            const SDL_FRect dst{s.x, s.y, float(kSize), float(kSize)};
            SDL_RenderCopyF(renderer, textures[std::size_t(s.picture)], nullptr, &dst);
        }
        SDL_RenderPresent(renderer);
    };
    frame();
    for (auto _ : state) frame();
    // Textures go before their renderer, because destroying the renderer frees them as well.
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Wall time is used because software GL may rasterize on other threads, whose work the main
// thread's processor time would miss.
BENCHMARK(BM_OurLayer_Sprites)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OurLayer_BusyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SdlRenderer_Sprites)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Declared first so that the display exists before any benchmark opens a window and lasts
    // until main returns.
    bwdtest::Xvfb server;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
