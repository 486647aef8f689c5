// Colour packing, pixel copies and the pixmap blend.
#include <gtest/gtest.h>

#include "framework/image_utils.h"
#include "pics_support.h"

namespace pics {
namespace {

using ImageUtilsTest = PicsTest;

// Makes a one-frame image with every pixel set to the given value, alpha in the top byte.
plat::ImagePtr Filled(int w, int h, std::uint32_t argb) {
    auto image = plat::CreateImage(w, h, 1, -1);
    image->Lock(0)->ClearPixels(argb);
    return image;
}

TEST(Argb, PacksWithoutMaskingAndUnpacks) {
    // An alpha of 128 or more sets the sign bit, so the packed value is negative. Compare it as
    // unsigned, and do not test it with "greater than zero".
    const std::int32_t c = ARGB_Color(255, 10, 20, 30);
    EXPECT_LT(c, 0);
    EXPECT_EQ(static_cast<std::uint32_t>(c), 0xff0a141eu);
    EXPECT_EQ(ARGB_Alpha(c), 255);
    EXPECT_EQ(ARGB_Red(c), 10);
    EXPECT_EQ(ARGB_Green(c), 20);
    EXPECT_EQ(ARGB_Blue(c), 30);
    EXPECT_EQ(ARGB_Color(0, 256, 0, 0), 1 << 24);  // the carry lands in alpha
}

TEST_F(ImageUtilsTest, CopyImageRectClipsAtTheRightAndBottom) {
    auto src = Filled(12, 12, 0xff112233u);
    auto dst = Filled(100, 100, 0);
    // The source is 12 wide, so from column 5 only 7 of the 10 asked for exist. They land in 0 to
    // 6, and column and row 7 stay empty.
    ccCopyImageRect(src, 5, 5, 10, 10, dst, 0, 0);
    auto p = dst->Lock(0);
    EXPECT_EQ(p->ReadPixel(6, 6), 0xff112233u);
    EXPECT_EQ(p->ReadPixel(7, 0), 0u);
    EXPECT_EQ(p->ReadPixel(0, 7), 0u);
    auto untouched = Filled(100, 100, 0);
    // Column 12 is the first one past the source, and -1 lies before it. Neither start is moved to
    // fit: the corner pixel stays empty.
    ccCopyImageRect(src, 12, 0, 10, 10, untouched, 0, 0);
    ccCopyImageRect(src, -1, 0, 10, 10, untouched, 0, 0);
    EXPECT_EQ(untouched->Lock(0)->ReadPixel(0, 0), 0u);
}

TEST_F(ImageUtilsTest, CopyImageToImageMirrors) {
    auto src = plat::CreateImage(3, 2, 1, -1);
    auto s = src->Lock(0);
    // Four different values make each corner traceable. The other two pixels of the bottom row are
    // not written and are expected to read as 0.
    const std::uint32_t A = 0xff0000aau, B = 0xff0000bbu, C = 0xff0000ccu, D = 0xff0000ddu;
    s->WritePixel(0, 0, A), s->WritePixel(1, 0, B), s->WritePixel(2, 0, C);
    s->WritePixel(0, 1, D);
    struct Case {
        int flip;
        std::uint32_t row0[3];
        std::uint32_t bottomLeft;
    } cases[] = {{0, {A, B, C}, D},
                 {1, {C, B, A}, 0},
                 {2, {D, 0, 0}, A},
                 {3, {0, 0, D}, C},
                 {4, {0, 0, 0}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flip);
        auto dst = Filled(3, 2, 0);
        ccCopyImageToImage(src, 0, 0, 3, 2, dst, 0, 0, c.flip);
        auto d = dst->Lock(0);
        for (int x = 0; x < 3; ++x) EXPECT_EQ(d->ReadPixel(x, 0), c.row0[x]) << x;
        EXPECT_EQ(d->ReadPixel(0, 1), c.bottomLeft);
    }
}

TEST_F(ImageUtilsTest, DrawOnPixmapBlends) {
    auto target = plat::CreatePixmap(100, 4);
    target->ClearPixels(0x640000c8u);                                  // alpha 100, blue 200
    // The alphas add up, 100 + 100 = 200, but the colours are not weighted alike: the drawn red is
    // halved to 100, while the blue below falls to a quarter, 50. Swapping image and pixmap would
    // therefore give another result.
    ccDrawOnPixmap(Filled(1, 1, 0x64c80000u), 0, target, 0, 0, 1, 1);  // alpha 100, red 200
    EXPECT_EQ(target->ReadPixel(0, 0), 0xc8640032u);  // alpha 200, red 100, blue 50

    ccDrawOnPixmap(Filled(1, 1, 0xff102030u), 0, target, 1, 0, 1, 1);
    EXPECT_EQ(target->ReadPixel(1, 0), 0xff102030u);  // opaque: replaced exactly
    ccDrawOnPixmap(Filled(1, 1, 0x00ffffffu), 0, target, 2, 0, 1, 1);
    EXPECT_EQ(target->ReadPixel(2, 0), 0x640000c8u);  // transparent: unchanged
    // Tiny alphas that sum below one leave the pixel alone instead of dividing by zero.
    target->WritePixel(3, 0, 0);
    // Alpha 1 scaled by 0.5, over a target alpha of 0, sums to 0.5.
    ccDrawOnPixmap(Filled(1, 1, 0x01ffffffu), 0, target, 3, 0, 0.5f, 1);
    EXPECT_EQ(target->ReadPixel(3, 0), 0u);

    // Only what lies on the pixmap is blended.
    auto wide = plat::CreatePixmap(100, 1);
    // Of the 64 columns only 10 fit, 90 to 99; the other 54 are dropped.
    ccDrawOnPixmap(Filled(64, 1, 0xffffffffu), 0, wide, 90, 0, 1, 1);
    EXPECT_EQ(wide->ReadPixel(89, 0), 0u);
    EXPECT_EQ(wide->ReadPixel(90, 0), 0xffffffffu);
    EXPECT_EQ(wide->ReadPixel(99, 0), 0xffffffffu);

    try {
        ccDrawOnPixmap(nullptr, 0, wide, 0, 0, 1, 1);
        FAIL() << "no exception";
    } catch (const plat::ThrownObject& e) {
        EXPECT_EQ(e.ToString(), u"image doesnt exist");
    }
}

TEST_F(ImageUtilsTest, CopyImageIsIndependent) {
    auto src = plat::CreateImage(4, 4, 2, -1);
    // Only the second frame is painted, so the check on the copy shows that frames after the first
    // are copied too.
    src->Lock(1)->ClearPixels(0xff00ff00u);
    plat::SetImageHandle(src, 2, 3);
    auto copy = ccCopyImage(src);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Frames(), 2);
    EXPECT_EQ(plat::ImageYHandle(copy), 3);
    EXPECT_EQ(copy->Lock(1)->ReadPixel(3, 3), 0xff00ff00u);
    // Clearing the source after the copy would show through if the two shared pixels.
    src->Lock(1)->ClearPixels(0);
    EXPECT_EQ(copy->Lock(1)->ReadPixel(3, 3), 0xff00ff00u);
}

TEST_F(ImageUtilsTest, DrawImageAreaIgnoresTheHandle) {
    auto image = Filled(100, 50, 0xffffffffu);
    plat::MidHandleImage(image);
    // The handle sits at 50, 25 after centring, yet the area's top left lands exactly at 10, 20.
    // Texture positions are in pixels: the area starts at 30, 5 and is 25 high, so v1 is 5 + 25 =
    // 30.
    ccDrawImageArea(image, 10, 20, 30, 5, 40, 25, 0);
    ASSERT_EQ(gfx->quads.size(), 1u);
    const DrawnQuad& q = gfx->quads[0];
    EXPECT_FLOAT_EQ(q.left, 10);
    EXPECT_FLOAT_EQ(q.top, 20);
    EXPECT_FLOAT_EQ(q.width, 40);
    EXPECT_FLOAT_EQ(q.height, 25);
    EXPECT_FLOAT_EQ(q.u0, 30);
    EXPECT_FLOAT_EQ(q.v1, 30);

    gfx->quads.clear();
    // Here the position comes first, then the corner of the area in the image, then its size, 20
    // by 15.
    ccDrawImageRect(image, 5, 6, 10, 10, 20, 15);
    ASSERT_EQ(gfx->quads.size(), 1u);
    EXPECT_FLOAT_EQ(gfx->quads[0].width, 20);
    EXPECT_FLOAT_EQ(gfx->quads[0].left, 5);
}

}  // namespace
}  // namespace pics
