// The drawing layer without a device: state read-back, picture loading, strips,
// masks, pixmaps and collision layers all work on the null back end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/graphics/display_internal.h"
#include "platform/graphics/graphics.h"
#include "platform/services.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// Each test gets a newly installed platform and a folder named after the process and the test, so
// runs side by side do not share files. The folder goes away with its contents at the end.
class NullGraphics : public ::testing::Test {
protected:
    void SetUp() override {
        InstallPlatform(Backend::Null);
        dir_ = fs::temp_directory_path() /
               ("bwd-gfx-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        ShutdownPlatform();
        fs::remove_all(dir_);
    }
    String Path(const char* name) const { return FromUtf8((dir_ / name).string()); }
    static std::vector<std::uint8_t> Bytes(const String& path) {
        std::vector<std::uint8_t> b;
        ReadWholeFile(path, b);
        return b;
    }
    // A PNG file's bytes of the pixmap (through our own encoder).
    std::vector<std::uint8_t> Png(const PixmapPtr& p) {
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns one. Each call overwrites the same file, which is fine because its bytes
        // are read back before the next call.
        EXPECT_TRUE(SavePixmapPNG(p, Path("tmp.png"), 9));
        return Bytes(Path("tmp.png"));
    }
    fs::path dir_;
};

TEST_F(NullGraphics, DrawStateReadsBackAndClamps) {
    // Colour parts are held to 0 through 255, so 300 reads back as 255 and -5 as 0. Alpha is
    // likewise held to 0 through 1.
    SetColor(300, -5, 128);
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 128);
    for (auto [in, out] : {std::pair{-0.5f, 0.0f}, {0.25f, 0.25f}, {7.0f, 1.0f}}) {
        SetAlpha(in);
        EXPECT_FLOAT_EQ(GetAlpha(), out);
    }
    // Scale and rotation are not clamped: a negative scale keeps its sign, and 450 degrees is not
    // reduced to 90.
    SetScale(2.0f, -0.5f);
    float sx, sy;
    GetScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 2.0f);
    EXPECT_FLOAT_EQ(sy, -0.5f);
    SetRotation(450.0f);
    EXPECT_FLOAT_EQ(GetRotation(), 450.0f);
    SetBlend(LIGHTBLEND);
    EXPECT_EQ(GetBlend(), LIGHTBLEND);
    SetBlend(99);  // not a blend mode: ignored
    EXPECT_EQ(GetBlend(), LIGHTBLEND);
    SetOrigin(3.5f, -2.0f);
    float ox, oy;
    GetOrigin(ox, oy);
    EXPECT_FLOAT_EQ(ox, 3.5f);
    EXPECT_FLOAT_EQ(oy, -2.0f);
    SetViewport(10, 20, 30, 40);
    int vx, vy, vw, vh;
    GetViewport(vx, vy, vw, vh);
    // The four numbers are packed into one check. Both sides come to 12340 when each part reads
    // back as it was set.
    EXPECT_EQ(vx * 1000 + vy * 100 + vw * 10 + vh, 10 * 1000 + 20 * 100 + 300 + 40);
    SetClsColor(1, 2, 3);
    GetClsColor(r, g, b);
    EXPECT_EQ(r * 100 + g * 10 + b, 123);
    SetLineWidth(3.0f);
    EXPECT_FLOAT_EQ(GetLineWidth(), 3.0f);
    EXPECT_EQ(GetImageFont(), Platform().graphics->DefaultFont());
}

TEST_F(NullGraphics, DisplayOpensHeadlessAndWindowQueriesGiveLogicalPointer) {
    EXPECT_EQ(CountGraphicsModes(), 1);
    EXPECT_TRUE(GraphicsModeExists(1024, 768, 32));
    EXPECT_FALSE(GraphicsModeExists(1024, 768, 24));
    EXPECT_FALSE(GraphicsModeExists(1024, 768, 16));
    // A depth of 0 asks for a window, so the display is open but not full screen.
    EXPECT_TRUE(OpenGraphics(1024, 768, 0, 60));
    EXPECT_TRUE(DisplayIsOpen());
    EXPECT_FALSE(DisplayIsFullScreen());
    // The framework's window formulas give client origin (0, 0).
    int dw, dh, wx, wy;
    DesktopSize(dw, dh);
    WindowOrigin(ActiveWindow(), wx, wy);
    // The window's origin is counted from the bottom of the desktop, so its top edge is at wy +
    // 768. That this equals the desktop's height means the window touches the top.
    EXPECT_EQ(dh - (wy + 768), 0);
    EXPECT_EQ(wx, 0);
    // The pointer rests at the origin until it is moved, then where it was put, in the
    // bottom-origin form the framework turns back into (x, y).
    int cx = -1, cy = -1;
    ASSERT_TRUE(CursorPosition(cx, cy));
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(dh - cy, 0);
    // The move takes y from the top while the query gives it from the bottom, so a y of 112 comes
    // back as the desktop's height less 112.
    MoveMouse(715, 112);
    ASSERT_TRUE(CursorPosition(cx, cy));
    EXPECT_EQ(cx, 715);
    EXPECT_EQ(dh - cy, 112);
    float lx, ly;
    WindowToLogical(12.0f, 34.0f, lx, ly);
    EXPECT_FLOAT_EQ(lx, 12.0f);
    EXPECT_FLOAT_EQ(ly, 34.0f);
    // Grabbing gives a pixmap (the farm's walk mask starts from one).
    SetClsColor(10, 20, 30);
    PixmapPtr p = GrabPixmap(0, 0, 512, 384);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Width(), 512);
    // With nothing drawn, the grabbed pixels have the clear colour: 10, 20, 30 is 0a, 14, 1e in
    // hex, with full alpha in front. The pixel read is the last one, so the fill reaches the far
    // corner.
    EXPECT_EQ(p->ReadPixel(511, 383), 0xff0a141eu);
    EndGraphics();
    EXPECT_FALSE(GraphicsOpen());
}

TEST_F(NullGraphics, PixmapFormatsReadAndWriteArgb) {
    for (PixelFormat f : {PF_RGB888, PF_BGR888, PF_RGBA8888, PF_BGRA8888}) {
        PixmapPtr p = CreatePixmap(3, 2, f);
        ASSERT_TRUE(p);
        p->WritePixel(2, 1, 0x80112233u);
        const bool alpha = f == PF_RGBA8888 || f == PF_BGRA8888;
        // Formats with no room for alpha report each pixel as solid, so 0x80 comes back as 0xff
        // there and is kept in the other two.
        EXPECT_EQ(p->ReadPixel(2, 1), alpha ? 0x80112233u : 0xff112233u) << f;
        EXPECT_EQ(p->ReadPixel(3, 1), 0u);   // outside
        EXPECT_EQ(p->ReadPixel(-1, 0), 0u);  // outside
        p->WritePixel(5, 5, 1);              // ignored
    }
    PixmapPtr rgba = CreatePixmap(2, 1, PF_RGBA8888);
    rgba->WritePixel(0, 0, 0x80112233u);
    // ReadPixel and WritePixel speak ARGB whatever the format, so the memory order shows only in
    // the raw bytes: 0x80112233 is stored as 11, 22, 33, 80.
    EXPECT_EQ(rgba->Pixels()[0], 0x11);  // R first in memory
    EXPECT_EQ(rgba->Pixels()[3], 0x80);
    EXPECT_FALSE(CreatePixmap(0, 5));
    // Ten thousand million pixels do not fit a 32-bit count. The size has to be refused before a
    // wrapped product leads to a small allocation.
    EXPECT_FALSE(CreatePixmap(100000, 100000));
}

TEST_F(NullGraphics, PixmapWindowSharesAndCopyDoesNot) {
    PixmapPtr p = CreatePixmap(8, 8);
    p->ClearPixels(0xff000000u);
    // The window's (0, 0) is the parent's (2, 3), and both use the same memory, so the write below
    // shows in the parent.
    PixmapPtr w = PixmapWindow(p, 2, 3, 4, 4);
    ASSERT_TRUE(w);
    w->WritePixel(0, 0, 0xffff0000u);
    EXPECT_EQ(p->ReadPixel(2, 3), 0xffff0000u);
    // From 6, four more pixels reach 10 in a pixmap only 8 wide.
    EXPECT_FALSE(PixmapWindow(p, 6, 6, 4, 4));  // does not fit
    PixmapPtr c = CopyPixmap(p);
    c->WritePixel(2, 3, 0xff00ff00u);
    EXPECT_EQ(p->ReadPixel(2, 3), 0xffff0000u);
    // The window's rows are as far apart in memory as the parent's, 8 pixels and not 4, so a
    // conversion has to step by the row pitch and not by the width.
    PixmapPtr rgb = ConvertPixmap(w, PF_RGB888);
    EXPECT_EQ(rgb->Format(), PF_RGB888);
    EXPECT_EQ(rgb->Width(), 4);
    EXPECT_EQ(rgb->ReadPixel(0, 0), 0xffff0000u);
}

TEST_F(NullGraphics, PngAndJpegRoundTrip) {
    PixmapPtr p = CreatePixmap(16, 8);
    // The left half is solid and the right half has alpha 0x40 over the same colour. The colour
    // must survive in both, so alpha may not be multiplied into it on the way through the file.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) p->WritePixel(x, y, (x < 8 ? 0xff : 0x40) << 24 | 0xc86420);
    ASSERT_TRUE(SavePixmapPNG(p, Path("a.png"), 9));
    PixmapPtr back = LoadPixmap(Path("a.png"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ReadPixel(3, 3), 0xffc86420u);
    EXPECT_EQ(back->ReadPixel(12, 3), 0x40c86420u);

    ASSERT_TRUE(SavePixmapJPeg(p, Path("a.jpg"), 95));
    PixmapPtr j = LoadPixmap(Path("a.jpg"));
    ASSERT_TRUE(j);
    const std::uint32_t c = j->ReadPixel(3, 3);
    EXPECT_EQ(c >> 24, 0xffu);  // no alpha in JPEG
    // JPEG loses a little, so each part may be off by 6: red 200 may come back as anything from
    // 194 to 206.
    EXPECT_NEAR(int((c >> 16) & 255), 0xc8, 6);
    EXPECT_NEAR(int((c >> 8) & 255), 0x64, 6);
    EXPECT_NEAR(int(c & 255), 0x20, 6);
    EXPECT_FALSE(SavePixmapPNG(p, Path("no/such/dir/x.png")));
}

// Hand-made files in the formats without an encoder of ours.
std::vector<std::uint8_t> Bmp24(int w, int h, const std::vector<std::uint32_t>& argbTopDown) {
    // BMP rows are padded to a multiple of four bytes. Three pixels take 9 bytes and a row of 12;
    // one pixel takes 3 and a row of 4.
    const int stride = (w * 3 + 3) & ~3;
    std::vector<std::uint8_t> b(54 + std::size_t(stride) * h, 0);
    auto le32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t(v >> (8 * i));
    };
    // The header is the 14-byte file part and the 40-byte info part, which is why the pixels start
    // at 54. Fields not set here stay zero from the vector's fill.
    b[0] = 'B', b[1] = 'M';
    le32(2, std::uint32_t(b.size()));
    le32(10, 54);
    le32(14, 40);
    le32(18, std::uint32_t(w));
    le32(22, std::uint32_t(h));
    b[26] = 1, b[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = argbTopDown[std::size_t(y * w + x)];
            // Rows are stored bottom-up, so row y of the input goes to row h - 1 - y in the file,
            // each pixel as blue, green, red. The input's alpha is dropped.
            std::uint8_t* px = &b[54 + std::size_t(h - 1 - y) * stride + std::size_t(x) * 3];
            px[0] = std::uint8_t(c), px[1] = std::uint8_t(c >> 8), px[2] = std::uint8_t(c >> 16);
        }
    return b;
}

TEST_F(NullGraphics, BmpAndTgaDecodeByContent) {
    auto bmp =
        Bmp24(3, 2, {0xffff0000, 0xff00ff00, 0xff0000ff, 0xff010203, 0xff040506, 0xff070809});
    ImagePtr img = LoadImage(bmp);
    ASSERT_TRUE(img);
    EXPECT_EQ(ImageWidth(img), 3);
    EXPECT_EQ(ImageHeight(img), 2);
    const Pixmap* p = img->FramePixmap(0);
    EXPECT_EQ(p->ReadPixel(0, 0), 0xffff0000u);  // top row is the file's last
    EXPECT_EQ(p->ReadPixel(2, 1), 0xff070809u);

    // TGA: 2 x 2, 32 bits, bottom-up, the first row RLE-packed.
    const std::vector<std::uint8_t> tga = {
        0,    0, 10, 0, 0,    0, 0,    0,    0,    0,    0,    0,
        2,    0, 2,  0, 32,   8, 0x81, 0x30, 0x20, 0x10, 0xff,  // two of (R 0x10, G 0x20, B 0x30)
        0x01, 1, 2,  3, 0x80, 4, 5,    6,    0x00};             // raw: two pixels
    ImagePtr t = LoadImage(tga);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->FramePixmap(0)->ReadPixel(0, 1), 0xff102030u);  // bottom row first
    // The file's own alpha is kept as it is, at 0x80 here and at 0 for the next pixel, and is not
    // turned into solid.
    EXPECT_EQ(t->FramePixmap(0)->ReadPixel(0, 0), 0x80030201u);
    EXPECT_EQ(t->FramePixmap(0)->ReadPixel(1, 0), 0x00060504u);

    // A PNG named ".bin" is a picture all the same.
    PixmapPtr src = CreatePixmap(2, 2);
    src->ClearPixels(0xff123456u);
    const auto png = Png(src);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadImage opens it.
    std::ofstream(dir_ / "font13.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    ImagePtr bin = LoadImage(Path("font13.bin"));
    ASSERT_TRUE(bin);
    EXPECT_EQ(bin->FramePixmap(0)->ReadPixel(1, 1), 0xff123456u);
}

TEST_F(NullGraphics, BadPictureDataFailsCleanly) {
    PixmapPtr src = CreatePixmap(4, 4);
    // Its first 40 bytes hold the signature and the whole header chunk, 33 bytes together. The
    // cut-short case below therefore announces a proper size and then lacks the pixels.
    auto png = Png(src);
    std::vector<std::vector<std::uint8_t>> cases = {
        {},
        {'B', 'M'},
        std::vector<std::uint8_t>(png.begin(), png.begin() + 40),       // cut short
        {0xff, 0xd8, 0xff, 0xe0, 0, 0x10},                              // JPEG header only
        {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4, 0, 32, 0, 1, 2},  // TGA too short
        std::vector<std::uint8_t>(100, 0x55),                           // noise
    };
    // A BMP that claims to be 60000 x 60000.
    auto huge = Bmp24(1, 1, {0});
    // 60000 is 0xea60, written low byte first into the width and height fields. The file itself
    // has only 58 bytes, so the claimed size must not be believed.
    huge[18] = 0x60, huge[19] = 0xea, huge[22] = 0x60, huge[23] = 0xea;
    cases.push_back(huge);
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_FALSE(LoadImage(cases[i])) << i;
    EXPECT_FALSE(LoadImage(Path("missing.png")));
}

TEST_F(NullGraphics, StripsCutRowMajorAndNeedWholeCells) {
    // 25 x 20 holds 2 x 2 whole cells of 10 x 10 (the 5-pixel rest is ignored).
    PixmapPtr sheet = CreatePixmap(25, 20);
    // Each cell is painted with its own number, counted along the rows from 0 to 3, so a frame's
    // colour tells which cell it was cut from.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 25; ++x) sheet->WritePixel(x, y, 0xff000000u | (x / 10 + 2 * (y / 10)));
    auto bytes = Png(sheet);
    // The cut starts at cell 1 and takes three, so frame f holds cell f + 1. Frame 1 is cell 2,
    // the first of the second row, which shows that the order runs along rows.
    ImagePtr strip = LoadAnimImage(bytes, 10, 10, 1, 3);
    ASSERT_TRUE(strip);
    EXPECT_EQ(CountFrames(strip), 3);
    EXPECT_EQ(ImageWidth(strip), 10);
    for (int f = 0; f < 3; ++f)
        EXPECT_EQ(strip->FramePixmap(f)->ReadPixel(9, 9), 0xff000000u | (f + 1));
    // Starting at 1, four frames would need a cell 4, and the last one is 3.
    EXPECT_FALSE(LoadAnimImage(bytes, 10, 10, 1, 4));  // only 4 cells in all
    EXPECT_FALSE(LoadAnimImage(bytes, 30, 10, 0, 1));  // not one whole cell
    EXPECT_FALSE(LoadAnimImage(bytes, 0, 10, 0, 1));
    EXPECT_FALSE(LoadAnimImage(bytes, 10, 10, -1, 1));
    // More frames than one image may hold, though the sheet has the cells.
    PixmapPtr dots = CreatePixmap(5000, 1);
    EXPECT_FALSE(LoadAnimImage(dots, 1, 1, 0, 5000));
    EXPECT_TRUE(LoadAnimImage(dots, 1, 1, 0, 4096));
}

TEST_F(NullGraphics, MaskColourAppliesToPicturesLoadedAfterIt) {
    PixmapPtr src = CreatePixmap(3, 1);
    src->WritePixel(0, 0, 0xfffa5fe1u);  // exactly (250, 95, 225)
    src->WritePixel(1, 0, 0xfffa5fe0u);  // one off
    src->WritePixel(2, 0, 0xff102030u);
    auto bytes = Png(src);
    ImagePtr before = LoadImage(bytes);
    // The colour is applied while a picture is loaded. The same bytes decoded before this line
    // keep their solid pixel, and those decoded after it get a clear one. The match is exact: a
    // blue of 224 in place of 225 is left alone.
    SetMaskColor(250, 95, 225);
    ImagePtr after = LoadImage(bytes);
    ImagePtr strip = LoadAnimImage(bytes, 1, 1, 0, 3);
    ASSERT_TRUE(before && after && strip);
    EXPECT_EQ(before->FramePixmap(0)->ReadPixel(0, 0), 0xfffa5fe1u);
    // Only alpha is checked, so the colour left under a masked pixel is open.
    EXPECT_EQ(after->FramePixmap(0)->ReadPixel(0, 0) >> 24, 0u);
    EXPECT_EQ(after->FramePixmap(0)->ReadPixel(1, 0), 0xfffa5fe0u);
    EXPECT_EQ(after->FramePixmap(0)->ReadPixel(2, 0), 0xff102030u);
    EXPECT_EQ(strip->FramePixmap(0)->ReadPixel(0, 0) >> 24, 0u);
    EXPECT_EQ(after->MaskRed(), 250);
}

TEST_F(NullGraphics, HandlesAndAutoMidHandle) {
    ImagePtr a = CreateImage(33, 20);
    EXPECT_FLOAT_EQ(ImageXHandle(a), 0.0f);
    MidHandleImage(a);
    // Half of an odd width stays a fraction, 16.5, and is not rounded to a whole pixel.
    EXPECT_FLOAT_EQ(ImageXHandle(a), 16.5f);
    EXPECT_FLOAT_EQ(ImageYHandle(a), 10.0f);
    // The setting works at the moment an image is made. It is switched off again below, and a
    // handle set by hand then replaces the automatic one.
    AutoMidHandle(true);
    ImagePtr b = CreateImage(33, 21);
    EXPECT_FLOAT_EQ(ImageXHandle(b), 16.5f);
    EXPECT_FLOAT_EQ(ImageYHandle(b), 10.5f);
    AutoMidHandle(false);
    SetImageHandle(b, 1, 2);
    EXPECT_FLOAT_EQ(ImageYHandle(b), 2.0f);
}

TEST_F(NullGraphics, LockImageGivesTheFramePixels) {
    ImagePtr img = CreateImage(4, 4, 2);
    PixmapPtr p = LockImage(img, 1);
    ASSERT_TRUE(p);
    p->WritePixel(1, 1, 0xff00ff00u);
    UnlockImage(img, 1);
    EXPECT_EQ(img->FramePixmap(1)->ReadPixel(1, 1), 0xff00ff00u);
    // Writing to frame 1 leaves frame 0 alone, and an untouched frame reads as fully transparent.
    EXPECT_EQ(img->FramePixmap(0)->ReadPixel(1, 1), 0u);
    // Frames count from 0, so an image of two has no frame 2. A null image gives no pixmap either.
    EXPECT_FALSE(LockImage(img, 2));
    EXPECT_FALSE(LockImage(nullptr, 0));
}

// A 4 x 4 picture whose only solid pixel is (0, 0).
ImagePtr Dot() {
    ImagePtr img = CreateImage(4, 4);
    LockImage(img)->WritePixel(0, 0, 0xffffffffu);
    return img;
}

TEST_F(NullGraphics, CollisionLayersArePixelExact) {
    ImagePtr dot = Dot();
    auto a = std::make_shared<int>(1);
    // The last two numbers are the layers to test and to write, with 0 for none. This call tests
    // nothing, so its result is empty, and it leaves the one solid pixel on layer 1 under the name
    // of "a".
    EXPECT_TRUE(CollideImage(dot, 10, 10, 0, 0, 1, a).empty());
    auto hit = CollideRect(10, 10, 1, 1, 1, 0);
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_EQ(hit[0], a);
    EXPECT_TRUE(CollideRect(11, 10, 1, 1, 1, 0).empty());  // transparent pixel of the frame
    EXPECT_TRUE(CollideRect(9, 9, 1, 1, 1, 0).empty());    // outside
    EXPECT_TRUE(CollideRect(10, 10, 1, 1, 2, 0).empty());  // another layer
    // The rectangle runs from 5 through 10 both ways, so its last pixel is the one that was
    // written.
    EXPECT_EQ(CollideRect(5, 5, 6, 6, 1, 0).size(), 1u);   // covers it

    // The test comes before the write: a frame does not hit itself, but a second
    // write at the same place hits the first.
    auto b = std::make_shared<int>(2);
    // Layer 1 is both tested and written here. The result holds "a" alone, and only the next query
    // finds both.
    auto again = CollideImage(dot, 10, 10, 0, 1, 1, b);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0], a);
    EXPECT_EQ(CollideRect(10, 10, 1, 1, 1, 0).size(), 2u);
    ResetCollisions(1);
    EXPECT_TRUE(CollideRect(10, 10, 1, 1, 1, 0).empty());
}

TEST_F(NullGraphics, CollisionUsesHandleOriginScaleAndRotation) {
    ImagePtr dot = Dot();
    SetImageHandle(dot, 1, 0);
    SetOrigin(100, 0);
    SetRotation(90);  // clockwise: the frame's x axis points down
    // The handle lands at (110, 10), which is the origin's 100 plus 10. Before the turn the solid
    // pixel spans x from -1 to 0 and y from 0 to 1 around it; a quarter turn makes that -1 to 0
    // both ways.
    CollideImage(dot, 10, 10, 0, 0, 1, std::make_shared<int>(1));
    SetRotation(0);
    SetOrigin(0, 0);
    // Pixel (0, 0) lies one pixel left of the handle, so after the turn it lies one
    // pixel up: it covers (109, 9).
    EXPECT_EQ(CollideRect(109, 9, 1, 1, 1, 0).size(), 1u);
    EXPECT_TRUE(CollideRect(110, 10, 1, 1, 1, 0).empty());
    ResetCollisions();
    SetScale(3, 3);
    SetImageHandle(dot, 0, 0);
    // Three times as large, the solid pixel covers 0 through 2 both ways. Position (3, 0) already
    // belongs to its transparent neighbour.
    CollideImage(dot, 0, 0, 0, 0, 4, std::make_shared<int>(1));
    SetScale(1, 1);
    EXPECT_EQ(CollideRect(2, 2, 1, 1, 4, 0).size(), 1u);
    EXPECT_TRUE(CollideRect(3, 0, 1, 1, 4, 0).empty());
}

TEST_F(NullGraphics, TextMeasuresInTheDefaultFont) {
    EXPECT_EQ(TextWidth(S("")), 0);
    const int h = TextHeight(S("x"));
    EXPECT_GT(h, 10);
    EXPECT_LT(h, 30);
    // The widths simply add up, so no kerning is applied between letters.
    EXPECT_EQ(TextWidth(S("ab")), TextWidth(S("a")) + TextWidth(S("b")));
    EXPECT_GT(TextWidth(S("W")), TextWidth(S("i")));
    // The test needs this font file to be installed on the machine.
    auto dejavu = LoadImageFont(S("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), 40);
    ASSERT_TRUE(dejavu);
    SetImageFont(dejavu);
    // The height is that of a whole line, so it exceeds the requested size even for a small
    // letter.
    EXPECT_GT(TextHeight(S("x")), 40);
    // Null puts the default font back, as the unchanged height on the next line shows.
    SetImageFont(nullptr);
    EXPECT_EQ(TextHeight(S("x")), h);
    EXPECT_FALSE(LoadImageFont(std::vector<std::uint8_t>(100, 7), 12));
}

}  // namespace
}  // namespace plat
