// Drawing helpers and the picture files: dimming, shadowed rectangles and pictures,
// clipping, the collision test, BMP bytes and screenshot names.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/draw_helpers.h"
#include "framework/screenshot.h"
#include "pics_support.h"

namespace pics {
namespace {

using DrawHelpersTest = PicsTest;

// Calls the drawing helpers on a recording display and compares the quads it collected, along with
// the colour, alpha, blend and viewport left behind. Quads pile up in gfx->quads until cleared, so
// a test that draws several times clears them before indexing from 0 again. The later tests write
// BMP data to a stream in memory or to files in the test folder, then check the bytes, the pixels
// read back and the file names.
plat::ImagePtr Solid(int w, int h, std::uint32_t argb = 0xffffffffu) {
    auto image = plat::CreateImage(w, h, 1, -1);
    image->Lock(0)->ClearPixels(argb);
    return image;
}

// A channel goes no higher than 255, so the sum reaches 765 only for pure white. The alpha is a
// parameter because some helpers leave the caller's value in place.
void ExpectNeutral(float alpha = 1.0f) {
    int r, g, b;
    plat::GetColor(r, g, b);
    EXPECT_EQ(r + g + b, 3 * 255);
    EXPECT_FLOAT_EQ(plat::GetAlpha(), alpha);
}

TEST_F(DrawHelpersTest, DimmingAndClearing) {
    // A colour that is neither black nor white shows that the helper sets its own black and then
    // leaves white behind.
    plat::SetColor(9, 9, 9);
    ccDimScreen(0.5f);
    ASSERT_EQ(gfx->quads.size(), 1u);
    EXPECT_EQ(gfx->quads[0].r, 0);
    EXPECT_FLOAT_EQ(gfx->quads[0].alpha, 0.5f);
    EXPECT_FLOAT_EQ(gfx->quads[0].width, 1024);
    EXPECT_FLOAT_EQ(gfx->quads[0].height, 768);
    ExpectNeutral();
    EXPECT_EQ(plat::GetBlend(), plat::ALPHABLEND);

    ccFlipSync = 0;
    ccClsVSync(1, 2, 3);
    ccCls(4, 5, 6);
    ccClsNoFlip(7, 8, 9);
    // ccClsVSync flips with sync 1, ccCls with the value of ccFlipSync, here 0, and ccClsNoFlip
    // adds no entry.
    EXPECT_EQ(gfx->flips, (std::vector<int>{1, 0}));
    int r, g, b;
    plat::GetClsColor(r, g, b);
    EXPECT_EQ(r * 100 + g * 10 + b, 789);
    // The setting is global and outlives the test, so it is put back.
    ccFlipSync = 1;
}

TEST_F(DrawHelpersTest, ShadowedRectangleAndPicture) {
    auto shadow = TShadow::Create(3, 4, 0.25f);
    plat::SetColor(10, 20, 30);
    plat::SetAlpha(0.5f);
    ccDrawRect(100, 100, 50, 20, shadow);
    ASSERT_EQ(gfx->quads.size(), 2u);
    EXPECT_EQ(gfx->quads[0].r, 0);
    EXPECT_FLOAT_EQ(gfx->quads[0].alpha, 0.25f);
    EXPECT_FLOAT_EQ(gfx->quads[0].left, 103);
    EXPECT_EQ(gfx->quads[1].r, 10);
    EXPECT_FLOAT_EQ(gfx->quads[1].alpha, 1);  // the rectangle itself at full alpha
    EXPECT_FLOAT_EQ(plat::GetAlpha(), 1);

    gfx->quads.clear();
    plat::SetAlpha(0.5f);
    ccDrawRect(0, 0, 5, 5, nullptr);
    EXPECT_FLOAT_EQ(gfx->quads[0].alpha, 0.5f);  // no record: the state as it is

    gfx->quads.clear();
    auto picture = Solid(20, 10);
    // Pictures ignore the current colour: this near-black must not tint the quad, which is
    // expected at 255.
    plat::SetColor(1, 1, 1);
    ccDrawImage(picture, 50, 60, shadow);
    ASSERT_EQ(gfx->quads.size(), 2u);
    EXPECT_FLOAT_EQ(gfx->quads[0].top, 64);
    EXPECT_EQ(gfx->quads[1].r, 255);
    ExpectNeutral();

    gfx->quads.clear();
    ccDrawImageCentred(picture, nullptr);
    // Centred on 1024 x 768: (1024 - 20) / 2 = 502 and (768 - 10) / 2 = 379.
    EXPECT_FLOAT_EQ(gfx->quads[0].left, 502);
    EXPECT_FLOAT_EQ(gfx->quads[0].top, 379);
}

TEST_F(DrawHelpersTest, LightTintAndHandles) {
    auto picture = Solid(20, 10);
    plat::SetAlpha(0.3f);
    ccDrawImageLight(picture, 0, 0, 0.5f, 1, 1, 1, 0);
    ASSERT_EQ(gfx->quads.size(), 1u);
    // Half strength gives 255 x 0.5 = 127.5, cut down to 127.
    EXPECT_EQ(gfx->quads[0].r, 127);
    EXPECT_EQ(gfx->quads[0].blend, plat::LIGHTBLEND);
    EXPECT_EQ(plat::GetBlend(), plat::ALPHABLEND);
    ExpectNeutral(0.3f);

    ccMidhandle(picture, 1);
    EXPECT_FLOAT_EQ(plat::ImageXHandle(picture), 10);
    ccMidhandle(picture, 0);
    EXPECT_FLOAT_EQ(plat::ImageYHandle(picture), 0);

    // The copy leaves the viewport at the full screen and does not bring back the caller's, which
    // this small one makes visible.
    plat::SetViewport(10, 10, 20, 20);
    ccCopyRect(picture, 5, 5, 50, 50, 0);
    int x, y, w, h;
    plat::GetViewport(x, y, w, h);
    EXPECT_EQ(x + y, 0);
    EXPECT_EQ(w * 10000 + h, 1024 * 10000 + 768);
}

TEST_F(DrawHelpersTest, ClipToRectangle) {
    auto picture = Solid(100, 50);
    // The picture starts 30 left of the rectangle, so its first 30 columns are cut: u0 is 30 and
    // the width 100 - 30 = 70. The final 5, 5 shifts the result, giving left 0 + 5 and top 10 + 5.
    ccClipImageToViewport(picture, -30, 10, 0, 0, 200, 200, 5, 5);
    ASSERT_EQ(gfx->quads.size(), 1u);
    const DrawnQuad& q = gfx->quads[0];
    EXPECT_FLOAT_EQ(q.u0, 30);
    EXPECT_FLOAT_EQ(q.v0, 0);
    EXPECT_FLOAT_EQ(q.width, 70);
    EXPECT_FLOAT_EQ(q.height, 50);
    EXPECT_FLOAT_EQ(q.left, 5);
    EXPECT_FLOAT_EQ(q.top, 15);
    gfx->quads.clear();
    // Wholly outside: 250 lies beyond the right edge at 200, and a 50 high picture at -60 ends at
    // -10. Neither may draw a quad.
    ccClipImageToViewport(picture, 250, 10, 0, 0, 200, 200, 0, 0);
    ccClipImageToViewport(picture, 10, -60, 0, 0, 200, 200, 0, 0);
    EXPECT_TRUE(gfx->quads.empty());
}

TEST_F(DrawHelpersTest, ImageAgainstRectangleSeesOnlyOpaquePixels) {
    // Transparent at first; the loop then makes only columns 10 to 19 opaque.
    auto picture = Solid(20, 20, 0);
    auto pixels = picture->Lock(0);
    for (int y = 0; y < 20; ++y)
        for (int x = 10; x < 20; ++x) pixels->WritePixel(x, y, 0xffffffffu);
    picture->Unlock(0);
    // The boxes overlap, but the rectangle covers only the transparent columns 0 to 4. At x 112 it
    // covers columns 12 to 16 and hits.
    EXPECT_EQ(ccImageRectCollide(picture, 100, 100, 0, 100, 100, 5, 5), 0);
    EXPECT_EQ(ccImageRectCollide(picture, 100, 100, 0, 112, 100, 5, 5), 1);
    EXPECT_EQ(ccImageRectCollide(picture, 100, 100, 0, 300, 300, 5, 5), 0);
}

// ---- Files --------------------------------------------------------------------------

class BmpStream : public plat::Stream {
public:
    std::vector<std::uint8_t> bytes;
    size_t Read(void*, size_t) override { return 0; }
    // Appends the data and reports it all as written, so the writer sees no short write.
    size_t Write(const void* buf, size_t n) override {
        auto* p = static_cast<const std::uint8_t*>(buf);
        bytes.insert(bytes.end(), p, p + n);
        return n;
    }
    bool Eof() override { return true; }
    int64_t Pos() override { return static_cast<int64_t>(bytes.size()); }
    // Seeking is refused, so the writer has to produce the file front to back with its sizes
    // worked out beforehand.
    int64_t Seek(int64_t) override { return -1; }
    int64_t Size() override { return static_cast<int64_t>(bytes.size()); }
    bool Close() override { return true; }
};

// Reads four bytes, lowest first; at + 3 must lie inside the buffer. The top byte is cast before
// its shift because as an int a value of 128 or more would run into the sign bit.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

TEST_F(DrawHelpersTest, BmpLayout) {
    auto one = plat::CreatePixmap(1, 1);
    one->WritePixel(0, 0, 0xffff0000u);
    BmpStream s;
    ccWriteBMP(s, *one);
    // 14 bytes of file header, 40 of info header and one row: 3 bytes of colour padded to 4.
    ASSERT_EQ(s.bytes.size(), 58u);
    EXPECT_EQ(s.bytes[0], 'B');
    EXPECT_EQ(s.bytes[1], 'M');
    EXPECT_EQ(Le32(s.bytes, 2), 58u);
    EXPECT_EQ(Le32(s.bytes, 10), 54u);
    EXPECT_EQ(Le32(s.bytes, 14), 40u);
    EXPECT_EQ(s.bytes[28], 24);
    EXPECT_EQ(Le32(s.bytes, 34), 4u);
    EXPECT_EQ(Le32(s.bytes, 38), 2834u);
    EXPECT_EQ((std::vector<std::uint8_t>(s.bytes.begin() + 54, s.bytes.end())),
              (std::vector<std::uint8_t>{0, 0, 255, 0}));  // blue, green, red, padding

    // Rows are padded to a multiple of four bytes: 4 pixels take exactly 12, while 5 take 15 and
    // grow to 16.
    for (auto [width, row] : {std::pair{4, 12u}, {5, 16u}}) {
        auto p = plat::CreatePixmap(width, 2);
        p->ClearPixels(0xff010203u);
        // One odd pixel marks the top row, so the order of the rows can be told from the bytes.
        p->WritePixel(0, 0, 0xff0a0b0cu);  // top-left
        BmpStream t;
        ccWriteBMP(t, *p);
        ASSERT_EQ(t.bytes.size(), 54 + 2 * row);
        EXPECT_EQ(t.bytes[54], 3);                             // the bottom row comes first
        EXPECT_EQ(t.bytes[54 + row], 0x0c);                    // the top row last
        EXPECT_EQ(t.bytes[54 + row - 1], width == 5 ? 0 : 1);  // padding, or red
    }
}

TEST_F(DrawHelpersTest, SaveImageWritesABmpFileAndFailsQuietly) {
    ccSaveImage(Solid(3, 2, 0xff00ff00u), P("out.bmp"));
    // Three pixels take 9 bytes, padded to 12, for each of the two rows.
    EXPECT_EQ(std::filesystem::file_size(Path("out.bmp")), 54u + 2 * 12);
    auto back = plat::LoadImage(P("out.bmp"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->FramePixmap(0)->ReadPixel(2, 1), 0xff00ff00u);
    // A folder that does not exist is neither created nor reported as an error.
    ccSaveImage(Solid(3, 2), P("missing/folder/out.bmp"));
    EXPECT_FALSE(std::filesystem::exists(Path("missing")));
    WritePicture("src.png", 6, 6, 0xff112233u);
    // The source here is a PNG, so the conversion is not limited to the format in its name.
    ccConvertJPGToBMP(P("src.png"), P("conv.bmp"));
    EXPECT_EQ(plat::LoadImage(P("conv.bmp"))->FramePixmap(0)->ReadPixel(5, 5), 0xff112233u);
    ccConvertJPGToBMP(P("none.jpg"), P("none.bmp"));
    EXPECT_FALSE(std::filesystem::exists(Path("none.bmp")));
}

TEST_F(DrawHelpersTest, ScreenshotNames) {
    // The name is built from local time, so the clock is fixed: 21:07:05 becomes 210705.
    clock->SetLocalNow({2010, 3, 3, 21, 7, 5});
    const std::string name = "2010-03-03 210705 screenshot.png";
    std::filesystem::create_directories(Path("shots"));
    ccScreenShot(P("shots/"));
    EXPECT_TRUE(std::filesystem::exists(Path("shots/" + name)));
    ccScreenShot(P("shots"));  // joined as given: no slash of its own
    EXPECT_TRUE(std::filesystem::exists(Path("shots" + name)));
    const auto before = std::filesystem::current_path();
    std::filesystem::create_directories(Path("cwd"));
    std::filesystem::current_path(Path("cwd"));
    // An empty path saves into the working directory, so the test moves into a folder of its own
    // first.
    ccScreenShot(u"");
    // The working directory belongs to the whole process. It is restored before the ASSERT lines,
    // which would leave the function early on failure.
    std::filesystem::current_path(before);
    ASSERT_TRUE(std::filesystem::exists(Path("cwd/" + name)));
    auto shot = plat::LoadPixmap(P("cwd/" + name));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width() * 1000 + shot->Height(), 1024 * 1000 + 768);

    TDateTime date;
    date.Set_DateTimeSerial(2010, 3, 3, 21, 7, 5);
    // This name takes its date from the argument and differs from the one above in its prefix and
    // its jpg ending.
    EXPECT_EQ(ccGameScreenshotName(date), u"Bramblewick Deza - 2010-03-03 210705 screenshot.jpg");
}

}  // namespace
}  // namespace pics
