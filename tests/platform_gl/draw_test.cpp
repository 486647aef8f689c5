// The drawing layer on real OpenGL (Mesa llvmpipe on a private Xvfb): draw, read the
// back buffer, and compare with what the drawing rules say the pixels must be.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "platform/graphics/graphics.h"
#include "platform/services.h"
#include "tests/platform_gl/xvfb.h"
#include "tests/support/cover_picture.h"

namespace plat {
namespace {

const auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new bwdtest::XvfbEnvironment);

class GlDraw : public ::testing::Test {
protected:
    void SetUp() override {
        InstallPlatform(Backend::Null);
        Platform().graphics = CreateGraphics(Backend::Real);
        ASSERT_TRUE(OpenGraphics(1024, 768, 0, 60)) << SDL_GetError();
        SetClsColor(0, 0, 0);
        Cls();
    }
    void TearDown() override { ShutdownPlatform(); }

    // The whole back buffer, read once per check.
    void Shoot() { shot_ = GrabPixmap(0, 0, 1024, 768); }
    std::uint32_t At(int x, int y) const { return shot_->ReadPixel(x, y) & 0xffffffu; }
    void ExpectRgb(int x, int y, int r, int g, int b, int tolerance = 2) const {
        const std::uint32_t c = At(x, y);
        EXPECT_NEAR(int(c >> 16), r, tolerance) << "red at " << x << "," << y;
        EXPECT_NEAR(int((c >> 8) & 255), g, tolerance) << "green at " << x << "," << y;
        EXPECT_NEAR(int(c & 255), b, tolerance) << "blue at " << x << "," << y;
    }
    static ImagePtr Picture(int w, int h, std::initializer_list<std::uint32_t> argb,
                            int flags = 0) {
        ImagePtr img = CreateImage(w, h, 1, flags);
        PixmapPtr p = LockImage(img);
        int i = 0;
        for (std::uint32_t c : argb) p->WritePixel(i % w, i / w, c), ++i;
        UnlockImage(img);
        return img;
    }
    static ImagePtr Solid(int w, int h, std::uint32_t argb, int flags = 0) {
        ImagePtr img = CreateImage(w, h, 1, flags);
        LockImage(img)->ClearPixels(argb);
        return img;
    }
    // A whole-screen opaque picture of colours that change from pixel to pixel.
    static ImagePtr Patterned() {
        ImagePtr back = CreateImage(1024, 768, 1, 0);
        PixmapPtr p = LockImage(back);
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x)
                p->WritePixel(x, y,
                              0xff000000u | std::uint32_t((x * 7 + y * 3) % 251) << 16 |
                                  std::uint32_t((x ^ y) & 255) << 8 | 0x30u);
        UnlockImage(back);
        return back;
    }
    // The pixels two shots of the whole screen differ in.
    static int Differing(const PixmapPtr& a, const PixmapPtr& b) {
        int differing = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) differing += a->ReadPixel(x, y) != b->ReadPixel(x, y);
        return differing;
    }
    PixmapPtr shot_;
};

TEST_F(GlDraw, StateChangesWithoutADisplayAreHarmless) {
    EndGraphics();
    SetBlend(ALPHABLEND);
    SetViewport(1, 2, 3, 4);
    DrawRect(0, 0, 10, 10);
    Flip(0);
    EXPECT_EQ(GetBlend(), ALPHABLEND);
}

TEST_F(GlDraw, ClsAndColouredRectangle) {
    SetClsColor(10, 20, 30);
    Cls();
    SetColor(200, 100, 50);
    DrawRect(10, 10, 5, 5);
    Shoot();
    ExpectRgb(10, 10, 200, 100, 50, 0);
    ExpectRgb(14, 14, 200, 100, 50, 0);
    ExpectRgb(15, 14, 10, 20, 30, 0);
    ExpectRgb(14, 15, 10, 20, 30, 0);
    ExpectRgb(9, 9, 10, 20, 30, 0);
}

TEST_F(GlDraw, BlendModesFollowTheirRules) {
    // A picture pixel (R 200, G 40, B 0, alpha 128) over a grey of 100.
    ImagePtr img = Solid(8, 8, 0x80c82800u);
    const float a = 128.0f / 255.0f;
    struct Case {
        int blend;
        float r, g, b;
    } cases[] = {
        {SOLIDBLEND, 200, 40, 0},
        {MASKBLEND, 200, 40, 0},  // alpha 128 passes the one-half test
        {ALPHABLEND, 100 + (200 - 100) * a, 100 + (40 - 100) * a, 100 - 100 * a},
        {LIGHTBLEND, 100 + 200 * a, 100 + 40 * a, 100},
        {SHADEBLEND, 100 * 200 / 255.0f, 100 * 40 / 255.0f, 0},
    };
    SetClsColor(100, 100, 100);
    Cls();
    int x = 0;
    for (const Case& c : cases) {
        SetBlend(c.blend);
        DrawImage(img, float(x), 0);
        x += 10;
    }
    Shoot();
    x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blend);
        ExpectRgb(x + 4, 4, int(c.r + 0.5f), int(c.g + 0.5f), int(c.b + 0.5f));
        x += 10;
    }
    // A mask test drops pixels below one half.
    SetBlend(MASKBLEND);
    DrawImage(Solid(4, 4, 0x40ffffffu), 100, 100);
    Shoot();
    ExpectRgb(101, 101, 100, 100, 100, 0);
}

TEST_F(GlDraw, ColourAndAlphaTintThePicture) {
    ImagePtr white = Solid(8, 8, 0xffffffffu);
    SetBlend(ALPHABLEND);
    SetColor(255, 0, 0);
    SetAlpha(0.5f);
    DrawImage(white, 0, 0);
    SetColor(0, 128, 255);
    SetAlpha(1.0f);
    DrawImage(white, 20, 0);
    Shoot();
    ExpectRgb(3, 3, 128, 0, 0);
    ExpectRgb(23, 3, 0, 128, 255);
}

TEST_F(GlDraw, ScaleMultipliesAboutTheHandle) {
    ImagePtr img = Picture(2, 2, {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu});
    SetImageHandle(img, 1, 1);
    SetScale(3, 3);
    DrawImage(img, 100, 100);  // covers 97..102 on both axes
    Shoot();
    ExpectRgb(97, 97, 255, 0, 0, 0);
    ExpectRgb(99, 99, 255, 0, 0, 0);
    ExpectRgb(100, 97, 0, 255, 0, 0);
    ExpectRgb(102, 102, 255, 255, 255, 0);
    ExpectRgb(97, 102, 0, 0, 255, 0);
    ExpectRgb(103, 100, 0, 0, 0, 0);
    ExpectRgb(96, 100, 0, 0, 0, 0);
}

TEST_F(GlDraw, StretchedAndMipmappedPictures) {
    // DrawImageRect stretches the frame to the size given, its handle with it.
    ImagePtr img = Picture(2, 1, {0xffff0000u, 0xff0000ffu});
    SetImageHandle(img, 1, 0);
    DrawImageRect(img, 100, 100, 10, 4);  // handle (5, 0): covers 95..104 x 100..103
    // A mipmapped picture drawn at a quarter of its size keeps its colour.
    DrawImage(Solid(64, 64, 0xff20c040u, FILTEREDIMAGE | MIPMAPPEDIMAGE), 0, 0);
    SetScale(0.25f, 0.25f);
    DrawImage(Solid(64, 64, 0xff20c040u, FILTEREDIMAGE | MIPMAPPEDIMAGE), 200, 200);
    SetScale(1, 1);
    Shoot();
    ExpectRgb(95, 100, 255, 0, 0, 0);
    ExpectRgb(99, 103, 255, 0, 0, 0);
    ExpectRgb(100, 100, 0, 0, 255, 0);
    ExpectRgb(104, 103, 0, 0, 255, 0);
    ExpectRgb(105, 100, 0, 0, 0, 0);
    ExpectRgb(100, 104, 0, 0, 0, 0);
    ExpectRgb(10, 10, 0x20, 0xc0, 0x40, 1);  // released before the batch went out
    ExpectRgb(207, 207, 0x20, 0xc0, 0x40, 1);
    ExpectRgb(216, 208, 0, 0, 0, 0);
}

TEST_F(GlDraw, FilteredPicturesBlendOnlyOffTheirTexels) {
    // Black, white, black: at a whole-pixel position each pixel is its texel; half a
    // pixel to the right, filtering mixes neighbours.
    ImagePtr img = Picture(3, 1, {0xff000000u, 0xffffffffu, 0xff000000u}, FILTEREDIMAGE);
    DrawImage(img, 10, 10);
    DrawImage(img, 20.5f, 20);
    Shoot();
    ExpectRgb(10, 10, 0, 0, 0, 0);
    ExpectRgb(11, 10, 255, 255, 255, 0);
    ExpectRgb(12, 10, 0, 0, 0, 0);
    const int mixed = int(At(21, 20) & 255);
    EXPECT_GT(mixed, 64);
    EXPECT_LT(mixed, 192);
}

// A large blended picture goes out in pieces (its transparent parts left out, its
// opaque parts copied): in every drawing state the pixels are exactly those of the
// whole quad, for a picture of its own texture and one on a shared page alike.
TEST_F(GlDraw, LargePicturesDrawnInPiecesGiveThePixelsOfTheWholeQuad) {
    const ImagePtr back = Patterned();
    auto picture = [](int flags, int w, int h) {
        ImagePtr img = CreateImage(w, h, 1, flags);
        bwdtest::PaintCoverPicture(*LockImage(img));
        UnlockImage(img);
        return img;
    };
    const ImagePtr filtered = picture(FILTEREDIMAGE, 600, 400), plain = picture(0, 600, 400),
                   paged = picture(FILTEREDIMAGE, 300, 250);
    struct Case {
        const char* what;
        int blend;
        float alpha, scale, x, y;
        bool tinted, clipped;
    };
    const Case cases[] = {
        {"one to one", ALPHABLEND, 1, 1, 200, 100, false, false},
        {"moving by fractions", ALPHABLEND, 1, 1, 200.37f, 100.5f, false, false},
        {"enlarged", ALPHABLEND, 1, 1.6f, 10, 20, false, false},
        {"shrunk", ALPHABLEND, 1, 0.55f, 500.25f, 300, false, false},
        {"half faded", ALPHABLEND, 0.5f, 1, 200, 100, false, false},
        {"tinted", ALPHABLEND, 1, 1, 200, 100, true, false},
        {"light", LIGHTBLEND, 1, 1, 200.5f, 100, false, false},
        {"masked", MASKBLEND, 1, 1, 200, 100, false, false},
        {"in a viewport, part off the screen", ALPHABLEND, 1, 1, 700.5f, 500, false, true},
    };
    for (const Case& c : cases) {
        for (const ImagePtr& img : {filtered, plain, paged}) {
            SCOPED_TRACE(std::string(c.what) + (img == filtered ? ", filtered"
                                                : img == plain  ? ", plain"
                                                                : ", on a page"));
            PixmapPtr shots[2];
            for (int on = 0; on < 2; ++on) {
                Platform().graphics->SetDrawInPieces(on != 0);
                SetBlend(SOLIDBLEND);
                DrawImage(back, 0, 0);
                SetBlend(c.blend);
                SetAlpha(c.alpha);
                if (c.tinted) SetColor(250, 180, 90);
                if (c.clipped) SetViewport(650, 480, 300, 200);
                SetScale(c.scale, c.scale);
                DrawImage(img, c.x, c.y);
                SetScale(1, 1);
                SetViewport(0, 0, 1024, 768);
                SetColor(255, 255, 255);
                SetAlpha(1);
                shots[on] = GrabPixmap(0, 0, 1024, 768);
            }
            EXPECT_EQ(Differing(shots[0], shots[1]), 0);
        }
    }
    Platform().graphics->SetDrawInPieces(true);
}

// The display's own fragment programs take the place of fixed-function texturing:
// in every drawing state they give exactly its pixels, for pictures on a shared page
// and of their own texture, filtered, plain and mipmapped, and for plain shapes.
TEST_F(GlDraw, FragmentProgramsGiveThePixelsOfFixedFunctionTexturing) {
    const ImagePtr back = Patterned();
    // Texels of every alpha, neighbours far apart, so that any other sampling shows.
    auto picture = [](int flags, int w, int h) {
        ImagePtr img = CreateImage(w, h, 1, flags);
        PixmapPtr p = LockImage(img);
        std::uint32_t seed = 7;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                seed = seed * 1103515245u + 12345u;
                const std::uint32_t a = (x / 6 + y / 6) % 4 == 0 ? 255u : (seed >> 24);
                p->WritePixel(x, y, (a << 24) | ((seed >> 4) & 0xffffffu));
            }
        UnlockImage(img);
        return img;
    };
    const ImagePtr pictures[] = {picture(FILTEREDIMAGE, 200, 150), picture(0, 200, 150),
                                 picture(FILTEREDIMAGE, 600, 400),
                                 picture(FILTEREDIMAGE | MIPMAPPEDIMAGE, 256, 256)};
    struct Case {
        const char* what;
        int blend;
        float alpha, scale, turn, x, y;
        bool tinted;
    };
    const Case cases[] = {
        {"copied, one to one", SOLIDBLEND, 1, 1, 0, 100, 50, false},
        {"blended, one to one", ALPHABLEND, 1, 1, 0, 100, 50, false},
        {"blended, moving by fractions", ALPHABLEND, 1, 1, 0, 100.25f, 50.5f, false},
        {"blended, enlarged", ALPHABLEND, 1, 1.7f, 0, 30, 20, false},
        {"blended, shrunk", ALPHABLEND, 1, 0.6f, 0, 300.5f, 200, false},
        {"blended, turned", ALPHABLEND, 1, 1, 30, 400, 300, false},
        {"blended, faded", ALPHABLEND, 0.4f, 1, 0, 100, 50, false},
        {"blended, tinted", ALPHABLEND, 1, 1, 0, 100, 50, true},
        {"masked", MASKBLEND, 1, 1, 0, 100.5f, 50, false},
        {"light", LIGHTBLEND, 1, 1, 0, 100, 50, false},
        {"light, faded and tinted", LIGHTBLEND, 0.6f, 1.2f, 0, 100, 50, true},
        {"shade", SHADEBLEND, 1, 1, 0, 100.5f, 50, false},
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < std::size(pictures); ++i) {
            SCOPED_TRACE(std::string(c.what) + ", picture " + std::to_string(i));
            PixmapPtr shots[2];
            for (int on = 0; on < 2; ++on) {
                Platform().graphics->SetFragmentPrograms(on != 0);
                SetBlend(SOLIDBLEND);
                DrawImage(back, 0, 0);
                SetBlend(c.blend);
                SetAlpha(c.alpha);
                if (c.tinted) SetColor(250, 120, 40);
                SetScale(c.scale, c.scale);
                SetRotation(c.turn);
                DrawImage(pictures[i], c.x, c.y);
                DrawRect(c.x + 20, 700, 300.5f, 40);
                SetRotation(0);
                SetScale(1, 1);
                SetColor(255, 255, 255);
                SetAlpha(1);
                shots[on] = GrabPixmap(0, 0, 1024, 768);
            }
            EXPECT_EQ(Differing(shots[0], shots[1]), 0);
        }
    }
    Platform().graphics->SetFragmentPrograms(true);
}

// Texel on pixel on the logical screen is not texel on pixel on a window that scales
// it: there a filtered picture is still filtered, whatever program draws it.
TEST_F(GlDraw, FilteredPicturesStayFilteredOnAScaledWindow) {
    ASSERT_TRUE(OpenGraphics(1024, 768, 32, 60));  // 1280 x 1024 desktop: scale 1.25
    for (int i = 0; i < 5; ++i) SDL_PumpEvents(), Flip(0);
    ASSERT_FLOAT_EQ(GetLogicalMapping().scale, 1.25f);
    SetClsColor(0, 0, 0);
    Cls();
    ImagePtr img = Picture(3, 1, {0xff000000u, 0xffffffffu, 0xff000000u}, FILTEREDIMAGE);
    for (int on = 0; on < 2; ++on) {
        SCOPED_TRACE(on ? "fragment programs" : "fixed function");
        Platform().graphics->SetFragmentPrograms(on != 0);
        Cls();
        DrawImage(img, 10, 10);
        Shoot();
        int mixed = 0;
        for (int x = 10; x < 13; ++x) {
            const int v = int(At(x, 10) & 255);
            mixed += v > 0 && v < 255;
        }
        EXPECT_GT(mixed, 0) << "sampled nearest";
    }
    Platform().graphics->SetFragmentPrograms(true);
}

TEST_F(GlDraw, RotationIsClockwiseAboutTheHandle) {
    // 4 x 2: left half red, right half blue; handle at the left middle.
    const std::uint32_t R = 0xffff0000u, B = 0xff0000ffu;
    ImagePtr img = Picture(4, 2, {R, R, B, B, R, R, B, B});
    SetImageHandle(img, 0, 1);
    SetRotation(90);
    DrawImage(img, 200, 200);
    // Turned a quarter clockwise the picture hangs down from (200, 200): x from 199
    // to 200, red on rows 200-201, blue on rows 202-203.
    Shoot();
    ExpectRgb(199, 200, 255, 0, 0, 0);
    ExpectRgb(200, 201, 255, 0, 0, 0);
    ExpectRgb(199, 203, 0, 0, 255, 0);
    ExpectRgb(200, 202, 0, 0, 255, 0);
    ExpectRgb(201, 200, 0, 0, 0, 0);
    ExpectRgb(199, 199, 0, 0, 0, 0);
    ExpectRgb(200, 204, 0, 0, 0, 0);
}

TEST_F(GlDraw, StripFramesAndOrigin) {
    PixmapPtr sheet = CreatePixmap(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            sheet->WritePixel(x, y, 0xff000000u | ((x / 2 + 3 * (y / 2)) * 40) << 8);
    ImagePtr strip = LoadAnimImage(sheet, 2, 2, 0, 6, 0);
    ASSERT_TRUE(strip);
    SetOrigin(300, 10);
    for (int f = 0; f < 6; ++f) DrawImage(strip, float(f * 4), 0, f);
    SetOrigin(0, 0);
    Shoot();
    for (int f = 0; f < 6; ++f) ExpectRgb(300 + f * 4 + 1, 11, 0, f * 40, 0, 0);
}

TEST_F(GlDraw, SubRectangleScalesSizeNotPositionAndNeverWraps) {
    const std::uint32_t c0 = 0xffff0000u, c1 = 0xff00ff00u, c2 = 0xff0000ffu, c3 = 0xffffff00u;
    ImagePtr img = Picture(4, 1, {c0, c1, c2, c3});
    SetScale(2, 2);
    // Columns 1-2 into a 2 x 1 rectangle at (50, 50): 4 x 2 pixels at (50, 50).
    DrawSubImageRect(img, 50, 50, 2, 1, 1, 0, 2, 1);
    // A source running two columns past the right edge: only columns 2-3 are drawn,
    // at the size they would have had, and nothing to their right.
    DrawSubImageRect(img, 50, 60, 4, 1, 2, 0, 4, 1);
    SetScale(1, 1);
    Shoot();
    ExpectRgb(50, 50, 0, 255, 0, 0);
    ExpectRgb(51, 51, 0, 255, 0, 0);
    ExpectRgb(52, 50, 0, 0, 255, 0);
    ExpectRgb(53, 51, 0, 0, 255, 0);
    ExpectRgb(54, 50, 0, 0, 0, 0);
    ExpectRgb(50, 52, 0, 0, 0, 0);
    ExpectRgb(50, 60, 0, 0, 255, 0);
    ExpectRgb(52, 61, 255, 255, 0, 0);
    ExpectRgb(53, 60, 255, 255, 0, 0);
    for (int x = 54; x < 60; ++x) ExpectRgb(x, 60, 0, 0, 0, 0);
}

TEST_F(GlDraw, MaskColourIsTransparent) {
    PixmapPtr p = CreatePixmap(2, 1);
    p->WritePixel(0, 0, 0xfffa5fe1u);
    p->WritePixel(1, 0, 0xffff0000u);
    ASSERT_TRUE(SavePixmapPNG(p, FromUtf8(std::string(std::getenv("HOME")) + "/m.png")));
    SetMaskColor(250, 95, 225);
    ImagePtr img = LoadImage(FromUtf8(std::string(std::getenv("HOME")) + "/m.png"), 0);
    ASSERT_TRUE(img);
    SetClsColor(0, 0, 90);
    Cls();
    SetBlend(ALPHABLEND);
    SetScale(4, 4);
    DrawImage(img, 10, 10);
    SetScale(1, 1);
    Shoot();
    ExpectRgb(11, 11, 0, 0, 90, 0);
    ExpectRgb(15, 11, 255, 0, 0, 0);
}

TEST_F(GlDraw, LinesRectanglesOvalsAndPlots) {
    SetColor(255, 255, 255);
    DrawLine(10, 20, 14, 20);  // without its last pixel
    SetDrawLastPixel(true);
    DrawLine(10, 30, 14, 30);
    DrawLine(40, 10, 40, 13);
    SetDrawLastPixel(false);
    Plot(60, 60);
    DrawOval(100, 100, 20, 10);
    // The framework's outline: four lines without last pixels, each pixel once, so
    // a half-transparent outline is even all round.
    SetBlend(ALPHABLEND);
    SetAlpha(0.5f);
    const int x = 200, y = 20, r = x + 4, b = y + 2;
    DrawLine(x, y, r, y);
    DrawLine(r, y, r, b);
    DrawLine(r, b, x, b);
    DrawLine(x, b, x, y);
    Shoot();
    for (int i = 10; i <= 13; ++i) ExpectRgb(i, 20, 255, 255, 255, 0);
    ExpectRgb(14, 20, 0, 0, 0, 0);
    ExpectRgb(14, 30, 255, 255, 255, 0);
    ExpectRgb(40, 13, 255, 255, 255, 0);
    ExpectRgb(41, 13, 0, 0, 0, 0);
    ExpectRgb(60, 60, 255, 255, 255, 0);
    ExpectRgb(61, 60, 0, 0, 0, 0);
    ExpectRgb(59, 59, 0, 0, 0, 0);
    ExpectRgb(110, 105, 255, 255, 255, 0);
    ExpectRgb(100, 100, 0, 0, 0, 0);
    ExpectRgb(119, 109, 0, 0, 0, 0);
    for (int i = x; i <= r; ++i) ExpectRgb(i, y, 128, 128, 128), ExpectRgb(i, b, 128, 128, 128);
    for (int j = y; j <= b; ++j) ExpectRgb(x, j, 128, 128, 128), ExpectRgb(r, j, 128, 128, 128);
    for (int i = x + 1; i < r; ++i) ExpectRgb(i, y + 1, 0, 0, 0, 0);
}

TEST_F(GlDraw, ViewportClips) {
    SetViewport(0, 0, 50, 50);
    SetColor(255, 255, 255);
    DrawRect(40, 40, 20, 20);
    SetViewport(0, 0, 1024, 768);
    Shoot();
    ExpectRgb(49, 49, 255, 255, 255, 0);
    ExpectRgb(50, 45, 0, 0, 0, 0);
    ExpectRgb(45, 50, 0, 0, 0, 0);
}

TEST_F(GlDraw, TextInAnImageFont) {
    auto font = LoadImageFont(S("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), 40);
    ASSERT_TRUE(font);
    SetImageFont(font);
    SetBlend(ALPHABLEND);
    SetColor(255, 255, 0);
    const String text = S("Od");
    DrawText(text, 100, 100);
    const int w = TextWidth(text), h = TextHeight(text);
    Shoot();
    int lit = 0, partial = 0;
    for (int y = 90; y < 100 + h + 10; ++y) {
        for (int x = 90; x < 100 + w + 10; ++x) {
            const std::uint32_t c = At(x, y);
            if (c == 0) continue;
            EXPECT_TRUE(x >= 100 && x < 100 + w && y >= 100 && y < 100 + h) << x << "," << y;
            EXPECT_EQ(c & 255, 0u);  // yellow: no blue anywhere
            ++lit;
            if ((c >> 16) < 250) ++partial;
        }
    }
    EXPECT_GT(lit, 200);
    EXPECT_GT(partial, 10);  // anti-aliased edges
    // The middle of the "O" is hollow; its left stroke is solid.
    ExpectRgb(100 + TextWidth(S("O")) / 2, 100 + h / 2, 0, 0, 0, 0);
}

TEST_F(GlDraw, PixmapEditShowsAtTheNextDraw) {
    ImagePtr img = Solid(4, 4, 0xffff0000u, FILTEREDIMAGE);
    DrawImage(img, 0, 0);
    Shoot();
    ExpectRgb(1, 1, 255, 0, 0, 0);
    PixmapPtr p = LockImage(img);
    p->ClearPixels(0xff0000ffu);
    UnlockImage(img);
    DrawImage(img, 0, 0);
    Shoot();
    ExpectRgb(1, 1, 0, 0, 255, 0);
}

TEST_F(GlDraw, ManyPicturesInterleavedAndOneLargePicture) {
    std::vector<ImagePtr> pics;
    for (int i = 0; i < 20; ++i)
        pics.push_back(Solid(16, 16, 0xff000000u | (i * 12) << 16 | 7, FILTEREDIMAGE));
    ImagePtr big = Solid(600, 40, 0xff00ff00u, FILTEREDIMAGE);  // too big for the shared pages
    SetBlend(ALPHABLEND);
    for (int i = 0; i < 200; ++i) {
        DrawImage(pics[std::size_t(i % 20)], float((i % 40) * 20), float((i / 40) * 20));
        if (i == 100) DrawImage(big, 0, 200);
    }
    // Filtered and scaled up, a picture keeps its own edge colour (no bleeding
    // from its neighbours on a shared page).
    SetScale(4, 4);
    DrawImage(pics[3], 500, 500);
    SetScale(1, 1);
    Shoot();
    for (int i = 0; i < 200; ++i)
        ExpectRgb((i % 40) * 20 + 8, (i / 40) * 20 + 8, (i % 20) * 12, 0, 7, 0);
    ExpectRgb(599, 239, 0, 255, 0, 0);
    ExpectRgb(500, 500, 36, 0, 7, 1);
    ExpectRgb(563, 563, 36, 0, 7, 1);
}

TEST_F(GlDraw, PicturesSurviveReopeningTheDisplay) {
    ImagePtr img = Solid(8, 8, 0xff336699u, FILTEREDIMAGE);
    DrawImage(img, 0, 0);
    EndGraphics();
    ASSERT_TRUE(OpenGraphics(1024, 768, 0, 60));
    Cls();
    DrawImage(img, 10, 10);
    Shoot();
    ExpectRgb(12, 12, 0x33, 0x66, 0x99, 0);
    // Full screen is another opening of the display.
    ASSERT_TRUE(OpenGraphics(1024, 768, 32, 60));
    EXPECT_TRUE(Platform().graphics->FullScreen());
    // The logical screen is scaled and letterboxed; reading back gives logical pixels.
    SetClsColor(0, 0, 0);
    Cls();
    DrawImage(img, 10, 10);
    SetColor(255, 0, 0);
    DrawRect(512, 384, 512, 384);
    Shoot();
    ExpectRgb(12, 12, 0x33, 0x66, 0x99, 0);
    ExpectRgb(20, 20, 0, 0, 0, 0);
    ExpectRgb(513, 385, 255, 0, 0, 0);
    ExpectRgb(1023, 767, 255, 0, 0, 0);
    ExpectRgb(510, 382, 0, 0, 0, 0);
    Flip(0);
}

TEST_F(GlDraw, SharedPagesRefillAfterTheirPicturesGo) {
    // 500 x 500 frames: sixteen fill a shared page. Drop most, add new ones, and
    // every picture still draws its own pixels.
    std::vector<ImagePtr> pics;
    for (int i = 0; i < 16; ++i)
        pics.push_back(Solid(500, 500, 0xff000000u | std::uint32_t(i * 10) << 8));
    for (const ImagePtr& p : pics) DrawImage(p, 0, 0);
    pics.resize(4);
    for (int i = 0; i < 8; ++i)
        pics.push_back(Solid(500, 500, 0xff000000u | std::uint32_t(200 + i * 5)));
    Cls();
    for (int i = 0; i < 12; ++i) {
        DrawImage(pics[std::size_t(i)], 0, 0);
        Shoot();
        if (i < 4) {
            ExpectRgb(250, 250, 0, i * 10, 0, 0);
        } else {
            ExpectRgb(250, 250, 0, 0, 200 + (i - 4) * 5, 0);
        }
    }
}

TEST_F(GlDraw, PicturesOnlyAClearedPageHeldAreReadBackBeforeItsReuse) {
    // Loaded pictures drop their pixels once uploaded. Sixteen 500 x 500 fill a shared
    // page; with twelve gone the page is cleared for the next picture, and the four
    // left must first get their pixels back from it, or they could never draw again.
    auto colour = [](int i, int x, int y) {
        return 0xff000000u | (std::uint32_t(i * 15) << 16) | (std::uint32_t(x & 255) << 8) |
               std::uint32_t(y & 255);
    };
    auto loaded = [&](int i) {
        PixmapPtr p = Pixmap::Create(500, 500);
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 500; ++x) p->WritePixel(x, y, colour(i, x, y));
        return LoadImage(p, 0);
    };
    std::vector<ImagePtr> pics;
    for (int i = 0; i < 16; ++i) {
        pics.push_back(loaded(i));
        ASSERT_NE(pics.back(), nullptr);
        DrawImage(pics.back(), 0, 0);
    }
    for (const ImagePtr& p : pics) ASSERT_FALSE(p->HoldsPixels(0));
    pics.resize(4);
    ImagePtr next = loaded(16);
    DrawImage(next, 0, 0);  // the page is cleared for it
    for (const ImagePtr& p : pics) EXPECT_TRUE(p->HoldsPixels(0)) << "read back first";
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Cls();
        DrawImage(pics[std::size_t(i)], 10, 10);
        Shoot();
        for (auto [x, y] : {std::pair{0, 0}, {499, 499}, {123, 456}, {499, 0}})
            EXPECT_EQ(At(10 + x, 10 + y), colour(i, x, y) & 0xffffffu) << x << "," << y;
    }
    Cls();
    DrawImage(next, 10, 10);
    Shoot();
    EXPECT_EQ(At(10 + 250, 10 + 17), colour(16, 250, 17) & 0xffffffu);
}

TEST_F(GlDraw, GrabImageCopiesTheBackBuffer) {
    SetColor(10, 200, 30);
    DrawRect(5, 5, 2, 2);
    ImagePtr img = CreateImage(4, 4);
    GrabImage(img, 4, 4);
    EXPECT_EQ(img->FramePixmap(0)->ReadPixel(1, 1), 0xff0ac81eu);
    EXPECT_EQ(img->FramePixmap(0)->ReadPixel(3, 3), 0xff000000u);
}

// A rectangle's grab has the pixels of the whole screen's at its place, rows the right
// way up, opaque; where it leaves the screen, opaque black.
TEST_F(GlDraw, GrabbedRectanglesAreTheScreensPixelsAtTheirPlace) {
    SetColor(10, 200, 30);
    DrawRect(5, 5, 2, 3);
    SetColor(200, 20, 90);
    DrawRect(1019, 760, 5, 8);
    SetColor(40, 50, 250);
    DrawRect(300, 400, 7, 1);
    const PixmapPtr screen = GrabPixmap(0, 0, 1024, 768);
    ASSERT_TRUE(screen);
    struct Rect {
        int x, y, w, h;
    };
    for (const Rect r : {Rect{4, 4, 4, 5}, Rect{298, 399, 11, 3}, Rect{1016, 758, 8, 10},
                         Rect{1016, 758, 12, 14}, Rect{-3, -2, 9, 8}}) {
        SCOPED_TRACE(::testing::Message() << r.x << "," << r.y << " " << r.w << "x" << r.h);
        const PixmapPtr grab = GrabPixmap(r.x, r.y, r.w, r.h);
        ASSERT_TRUE(grab);
        for (int j = 0; j < r.h; ++j) {
            for (int i = 0; i < r.w; ++i) {
                const int sx = r.x + i, sy = r.y + j;
                const bool on = sx >= 0 && sy >= 0 && sx < 1024 && sy < 768;
                ASSERT_EQ(grab->ReadPixel(i, j), on ? screen->ReadPixel(sx, sy) : 0xff000000u)
                    << i << "," << j;
            }
        }
    }
    EXPECT_EQ(screen->ReadPixel(6, 7), 0xff0ac81eu);
    EXPECT_EQ(screen->ReadPixel(1023, 767), 0xffc8145au);
}

// The framework works out the pointer from the bottom-origin desktop queries; run
// its formulas and compare with where we put the pointer.
void FrameworkPointer(int& x, int& y) {
    int desktopW, desktopH, ox, oy, cx, cy;
    DesktopSize(desktopW, desktopH);
    WindowOrigin(ActiveWindow(), ox, oy);
    const int clientY = Platform().graphics->FullScreen() ? -oy : desktopH - (oy + 768);
    ASSERT_TRUE(CursorPosition(cx, cy));
    x = cx - ox;
    y = (desktopH - cy) - clientY;
}

TEST_F(GlDraw, PointerComesOutInLogicalCoordinatesInBothModes) {
    for (int depth : {0, 32}) {
        SCOPED_TRACE(depth);
        ASSERT_TRUE(OpenGraphics(1024, 768, depth, 60));
        for (int i = 0; i < 10; ++i) SDL_PumpEvents(), Flip(0);
        if (depth) {
            const LogicalMapping& m = GetLogicalMapping();
            EXPECT_FLOAT_EQ(m.scale, 1.25f);  // 1280 x 1024 desktop
            EXPECT_FLOAT_EQ(m.offsetY, 32.0f);
        }
        for (auto [px, py] : {std::pair{100, 200}, {0, 0}, {1000, 700}}) {
            MoveMouse(px, py);
            SDL_PumpEvents();
            int x = -1, y = -1;
            FrameworkPointer(x, y);
            EXPECT_EQ(x, px);
            EXPECT_EQ(y, py);
        }
    }
}

TEST_F(GlDraw, AnUploadedPictureHoldsItsPixelsOnceAndGetsThemBackWhenAsked) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("bwd-once-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    auto colour = [](int x, int y) {
        return 0xff000000u | (std::uint32_t(x & 255) << 16) | (std::uint32_t(y & 255) << 8) | 7u;
    };
    // An atlas picture and one with a texture of its own.
    for (int side : {40, 600}) {
        SCOPED_TRACE(side);
        PixmapPtr source = Pixmap::Create(side, side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) source->WritePixel(x, y, colour(x, y));
        ASSERT_TRUE(SavePixmapPNG(source, FromUtf8(file), 1));
        ImagePtr img = LoadImage(FromUtf8(file), 0);
        ASSERT_NE(img, nullptr);
        EXPECT_TRUE(img->HoldsPixels(0));
        auto drawn = [&] {
            Cls();
            DrawImage(img, 10, 10);
            Shoot();
            EXPECT_EQ(At(10 + 3, 10 + 5), colour(3, 5) & 0xffffffu);
            EXPECT_EQ(At(10 + 37, 10 + 21), colour(37, 21) & 0xffffffu);
        };
        drawn();  // uploaded: the texture is now the only copy
        EXPECT_FALSE(img->HoldsPixels(0));
        // Closing the display brings the pixels back; the next opening uploads them.
        EndGraphics();
        EXPECT_TRUE(img->HoldsPixels(0));
        ASSERT_TRUE(OpenGraphics(1024, 768, 0, 60));
        drawn();
        EXPECT_FALSE(img->HoldsPixels(0));
        // A reader gets exactly the loaded pixels, and the picture keeps them.
        const Pixmap* back = img->FramePixmap(0);
        ASSERT_NE(back, nullptr);
        int wrong = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) wrong += back->ReadPixel(x, y) != colour(x, y);
        EXPECT_EQ(wrong, 0);
        drawn();
        EXPECT_TRUE(img->HoldsPixels(0));
        // The program's last close reads nothing back: no opening follows.
        ImagePtr other = LoadImage(FromUtf8(file), 0);
        ASSERT_NE(other, nullptr);
        DrawImage(other, 0, 0);
        Flip(0);
        EXPECT_FALSE(other->HoldsPixels(0));
        EndGraphicsForGood();
        EXPECT_FALSE(other->HoldsPixels(0));
        EXPECT_EQ(other->FramePixmap(0), nullptr);
        ASSERT_TRUE(OpenGraphics(1024, 768, 0, 60));
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace plat
